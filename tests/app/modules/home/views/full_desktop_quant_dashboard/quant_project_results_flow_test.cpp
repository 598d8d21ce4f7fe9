#include "app/quant/presentation/quant_engine_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/quant/ziv/ziv_run_store.h"
#include "app/widgets/chart/financial_animated_number.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimeZone>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// "我的策略" signed in to the local back end with the account's own quant
// service and the bundled engine: a strategy's backtest started from the
// execution panel shows in the strategy's result views.
class QuantProjectResultsFlow : public test::QuantEngineFlowFixture {
protected:
    void TearDown() override
    {
        delete execution_;
        QuantEngineFlowFixture::TearDown();
    }

    QWidget *execution_ = nullptr;
};

TEST_F(QuantProjectResultsFlow, ABacktestFromTheExecutionPanelShowsInTheStrategysResults)
{
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1280, 800}));
    // The bars the run freezes: a dataset of the account, selected.
    ASSERT_NO_FATAL_FAILURE(selectBarsAndPublishEngine(240, u"2026-01-01T04:00:00Z"_s));
    // A strategy of "我的策略", drawn as the example EMA cross.
    StrategyComposition *composition = newExampleStrategy();
    ASSERT_NE(composition, nullptr);
    FullDesktopQuantDashboardState &state = dashboard()->state();
    ASSERT_TRUE(click(u"quant-stage-回测结果"_s));
    auto *summary = waitFor<ZivCompositionResults>(u"composition-native-results"_s);
    ASSERT_NE(summary, nullptr);

    // The execution panel in a window of its own starts the backtest.
    auto *panel = new ZivCompositionExecution({composition, state.strategy(), false, false, {}, {}});
    execution_ = panel;
    panel->show();
    ASSERT_TRUE(frameUntil([&] { return ZivApplicationBinding::service() && panel->view().startEnabled; }));
    ASSERT_TRUE(click(u"composition-native-start"_s));
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
    ASSERT_TRUE(frameUntil([&] {
        const std::optional<JsonObject> &run = engine->liveRun();
        return run && run->value(u"phase") == JsonValue(u"completed"_s) && run->value(u"report").isObject();
    })) << (engine->lastFailure() ? engine->lastFailure()->toStdString() : std::string())
        << (panel->error() ? panel->error()->toStdString() : std::string())
        << (engine->liveRun() ? Json::compact(engine->liveRun()->value(u"phase")).toStdString() : std::string("no run"));
    EXPECT_FALSE(panel->preflighting());
    EXPECT_EQ(named<QLabel>(u"composition-native-phase"_s)->text(), u"本次回测：已完成"_s);

    // The strategy's result views list the run and its cards equal the report.
    ZivProjectResultsController &results = summary->controller();
    ASSERT_TRUE(frameUntil([&] { return results.report() && !results.loading(); }));
    const QString runId = results.report()->runId();
    auto *picker = waitFor<QComboBox>(u"composition-native-history"_s);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentData().toString(), runId);
    const JsonObject metrics = results.report()->report().value(u"metrics").toObject();
    ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"result-metric-期末权益"_s) != nullptr; }));
    EXPECT_EQ(named<QWidget>(u"result-metric-期末权益"_s)->findChild<FinancialAnimatedNumber *>()->text(),
              resultMoneyText(metrics.value(u"final_equity")));
    EXPECT_EQ(named<QWidget>(u"result-metric-总收益率"_s)->findChild<FinancialAnimatedNumber *>()->text(),
              resultPercent(metrics.value(u"total_return")));

    // The run's record damaged on disk: a refresh shows it cannot be read.
    {
        QFile report(ZivRunStore::partPath(engine->storage().hostDirectory + u"/engine-runs"_s, runId, u"report"_s));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Append));
        report.write(" ");
    }
    ASSERT_TRUE(click(u"result-refresh"_s));
    ASSERT_TRUE(frameUntil([&] {
        for (QLabel *label : summary->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text() == u"结果无法读取"_s)
                return true;
        }
        return false;
    }));
}

} // namespace
} // namespace tavrin
