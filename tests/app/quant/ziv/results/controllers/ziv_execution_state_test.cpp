#include "app/quant/ziv/results/controllers/ziv_execution_state.h"
#include "app/quant/ziv/results/controllers/result_report_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::jsonObject;

TEST(ZivExecutionStateTest, LabelsAndSwitches)
{
    struct Case {
        bool optimize, play, preflighting;
        const char16_t *label;
    };
    const Case cases[] = {{false, false, false, u"预检并开始回测"}, {true, false, false, u"预检并开始优化"},
                          {false, true, false, u"播放"},           {true, false, true, u"正在原生预检…"}};
    for (const Case &c : cases) {
        ZivExecutionInputs inputs;
        inputs.hasService = true;
        inputs.optimize = c.optimize;
        inputs.play = c.play;
        inputs.preflighting = c.preflighting;
        const ZivExecutionView view = ZivExecutionView::of(inputs);
        EXPECT_EQ(view.startLabel, QString::fromUtf16(c.label));
        EXPECT_EQ(view.startEnabled, !c.preflighting);
    }
    ZivExecutionInputs none;
    none.projectId = u"p1"_s;
    ZivExecutionView view = ZivExecutionView::of(none);
    EXPECT_FALSE(view.startEnabled);
    EXPECT_FALSE(view.stopShown);
    EXPECT_EQ(view.serviceMissing, u"应用内 ZIV 服务尚未就绪"_s);
    none.bindingFailure = u"引擎文件校验失败"_s;
    EXPECT_EQ(ZivExecutionView::of(none).serviceMissing, u"引擎文件校验失败"_s);
    ZivExecutionInputs connecting;
    connecting.hasService = true;
    connecting.connecting = true;
    EXPECT_FALSE(ZivExecutionView::of(connecting).startEnabled);
    EXPECT_FALSE(ZivExecutionView::of(connecting).serviceMissing);
}

TEST(ZivExecutionStateTest, PhaseLinesOnlyForThisProject)
{
    struct Case {
        const char *run;
        std::optional<QString> lastFailure;
        bool stop;
        std::optional<QString> phase;
        QStringList failures;
    };
    const Case cases[] = {
        {R"({"project": {"project_id": "p2"}, "phase": "failed"})", u"boom"_s, false, std::nullopt, {}},
        {R"({"project": {"project_id": "p1"}, "phase": "running"})", std::nullopt, true, u"运行中"_s, {}},
        {R"({"project": {"project_id": "p1"}, "phase": "preparing"})", std::nullopt, true, u"准备中"_s, {}},
        {R"({"project": {"project_id": "p1"}, "phase": "completed"})", std::nullopt, true, u"已完成"_s, {}},
        {R"({"project": {"project_id": "p1"}, "phase": "cancelled"})", std::nullopt, true, u"已停止"_s, {}},
        // The service's failure replaces the run's own text.
        {R"({"project": {"project_id": "p1"}, "phase": "failed", "error": "x"})", u"engine: gone"_s, true,
         u"失败，未生成本次结果"_s, {u"engine: gone"_s}},
        {R"({"project": {"project_id": "p1"}, "phase": "failed", "error": "bad_input"})", std::nullopt, true,
         u"失败，未生成本次结果"_s, {u"bad_input"_s}},
    };
    for (const Case &c : cases) {
        ZivExecutionInputs inputs;
        inputs.hasService = true;
        inputs.projectId = u"p1"_s;
        inputs.liveRun = jsonObject(c.run);
        inputs.lastFailure = c.lastFailure;
        const ZivExecutionView view = ZivExecutionView::of(inputs);
        EXPECT_EQ(view.stopShown, c.stop) << c.run;
        EXPECT_EQ(view.phase, c.phase) << c.run;
        EXPECT_EQ(view.failures, c.failures) << c.run;
    }
    ZivExecutionInputs stopped;
    stopped.hasService = true;
    stopped.error = u"Bad state: 没有正在运行的回测"_s;
    EXPECT_EQ(ZivExecutionView::of(stopped).failures, QStringList{u"Bad state: 没有正在运行的回测"_s});
}

} // namespace
} // namespace tavrin
