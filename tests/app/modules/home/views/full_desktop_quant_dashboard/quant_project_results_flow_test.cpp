#include "app/quant/presentation/quant_engine_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_project_status.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/quant/ziv/results/result_text_cell.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "app/quant/ziv/results/ziv_equity_chart.h"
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
#include <QtTest/QTest>

#include <algorithm>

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

    // Whether the shown view of that name comes to show a text starting so.
    bool shows(const QString &view, const QString &text)
    {
        return frameUntil([&] {
            QWidget *shownView = named<QWidget>(view);
            if (!shownView)
                return false;
            for (QWidget *shown : shownView->findChildren<QWidget *>()) {
                if (!shown->isVisible())
                    continue;
                if (auto *label = qobject_cast<QLabel *>(shown); label && label->text().startsWith(text))
                    return true;
                if (auto *cell = qobject_cast<ResultTextCell *>(shown); cell && cell->text().startsWith(text))
                    return true;
            }
            return false;
        });
    }

    // The child of that name in the shown view of that name.
    template <typename T>
    T *inView(const QString &view, const QString &name)
    {
        QWidget *shown = named<QWidget>(view);
        return shown ? shown->findChild<T *>(name) : nullptr;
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

    // The stage's other views show the same run: its equity curve, its
    // log, its snapshot and the project's runs compared.
    EXPECT_NE(named<QWidget>(u"quant-project-result-backtest"_s)->findChild<ZivEquityChart *>(), nullptr);
    EXPECT_TRUE(shows(u"quant-project-result-logs"_s, u"原生运行日志 · "_s));
    EXPECT_TRUE(shows(u"quant-project-result-editor"_s, u"策略与运行快照"_s));
    EXPECT_TRUE(shows(u"quant-project-result-compare"_s, u"本项目历史运行对比"_s));
    // Its trades, in a results panel of their own over the same controller
    // (the replay workspace holds that view in the product); the flat bars
    // cross nowhere, so the run has no fills and the count says so.
    {
        ZivCompositionResults trades({composition, &results, u"trades"_s});
        trades.resize(900, 700);
        trades.show();
        const qsizetype fills = resultRows(results.report()->report().value(u"fills")).size();
        EXPECT_TRUE(frameUntil([&] {
            return std::ranges::any_of(trades.findChildren<QLabel *>(), [&](const QLabel *label) {
                return label->isVisible() && label->text() == u"成交记录 · "_s + QString::number(fills) + u" 笔"_s;
            });
        }));
    }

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


// An optimisation of both periods run from the "参数优化" stage: its ranking,
// the surface's slice across the other axis, a measured point clicked on
// the surface selecting its trial everywhere, and the winner applied once
// through the confirmation dialog.
TEST_F(QuantProjectResultsFlow, AnOptimisationRanksSlicesSelectsAPointAndAppliesItsWinnerOnce)
{
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1920, 1080}));
    QuantDatasetRepository &datasets = host->service()->datasets();
    ASSERT_TRUE(frameUntil([&] { return datasets.loaded(); }));
    const QString training = importMinuteBars(u"training.csv"_s);
    const QString validation = importMinuteBars(u"validation.csv"_s, 10100);
    ASSERT_FALSE(training.isEmpty());
    ASSERT_FALSE(validation.isEmpty());
    test::runTask(datasets.select(training));
    publishStandInEngine();
    StrategyComposition *composition = newExampleStrategy();
    ASSERT_NE(composition, nullptr);
    CompositionContextConfiguration::configureProductScope(*composition, u"fixed"_s);
    optimiseBothPeriodsOverTwoValues(*composition);

    ASSERT_TRUE(click(u"quant-stage-参数优化"_s));
    for (const auto &[select, dataset] : {std::pair{u"composition-select-训练数据集"_s, training},
                                          std::pair{u"composition-select-验证数据集"_s, validation}}) {
        ASSERT_TRUE(click(select));
        ASSERT_TRUE(click(u"composition-option-"_s + dataset));
    }
    ASSERT_TRUE(click(u"composition-optimization-freeze"_s));
    ASSERT_TRUE(frameUntil([&] { return composition->optimizationRequest().has_value(); })) << [&] {
        QStringList texts;
        if (QWidget *message = named<QWidget>(u"composition-message"_s)) {
            for (QLabel *label : message->findChildren<QLabel *>())
                texts << label->text();
        }
        return texts.join(u" | "_s).toStdString();
    }();
    ASSERT_TRUE(startEngineRun());

    // The ranking lists the four trials.
    ASSERT_TRUE(shows(u"quant-project-result-rank"_s, u"训练试验排行 · 4 项"_s));

    // "回测结果" shows the response surface over both periods.
    ASSERT_TRUE(click(u"quant-stage-回测结果"_s));
    ASSERT_TRUE(shows(u"quant-project-result-surface"_s, u"训练参数响应曲面 · 4/4"_s));
    ZivProjectResultsController &results =
        dashboard()->findChild<QuantProjectResultView *>(u"quant-project-result-surface"_s)
            ->findChild<QuantStrategyProjectStatus *>()
            ->findChild<ZivCompositionResults *>()
            ->controller();
    ASSERT_EQ(results.xAxis(), u"fast_period"_s);
    // Choosing the other period for the X axis swaps the axes.
    auto *xAxis = waitFor<QComboBox>(u"result-choice-X 轴"_s);
    ASSERT_NE(xAxis, nullptr);
    xAxis->setFocus();
    QTest::keyClick(xAxis, Qt::Key_Down);
    ASSERT_TRUE(frameUntil([&] { return results.xAxis() == u"slow_period"_s; }));
    EXPECT_EQ(results.yAxis(), u"fast_period"_s);

    // A measured point clicked on the surface selects its trial, and the
    // slice moves to its parameters.
    auto *surface = waitFor<OptimizationSurface3D>(u"native-optimization-surface"_s);
    ASSERT_NE(surface, nullptr);
    QWidget *plot = surface->plot();
    ASSERT_TRUE(frameUntil([&] { return plot->width() > 100 && plot->height() > 100; }));
    OptimizationSurfacePainter painter(surface->currentInputs());
    painter.prepare(plot->size());
    // A point other than the trial selected now (the winner).
    const std::vector<OptimizationResultPoint> &points = surface->parameters().results->points();
    const auto other = std::find_if(points.begin(), points.end(),
                                    [&](const OptimizationResultPoint &p) { return p.id() != results.selectedTrial(); });
    ASSERT_NE(other, points.end());
    const OptimizationResultPoint point = *other;
    QTest::mouseClick(plot, Qt::LeftButton, {}, painter.pointPosition(point).toPoint());
    ASSERT_TRUE(frameUntil([&] { return results.selectedTrial() == point.id(); }));
    const ZivResultTrial *trial = nullptr;
    const std::vector<ZivResultTrial> trials = results.report()->trials();
    for (const ZivResultTrial &candidate : trials) {
        if (candidate.trial() == point.id())
            trial = &candidate;
    }
    ASSERT_NE(trial, nullptr);
    ASSERT_FALSE(results.slice().empty());
    for (const auto &[key, value] : results.slice()) {
        ASSERT_NE(trial->parameter(key), nullptr) << key.toStdString();
        EXPECT_EQ(value, *trial->parameter(key)) << key.toStdString();
    }
    // The ranking tints the same trial.
    ASSERT_TRUE(frameUntil([&] {
        QWidget *row = named<QWidget>(u"result-table-row-"_s + point.id());
        return row && row->property("tint").toInt() == 2;
    }));
    // Every other section follows it: the trial pickers, the summary's
    // cards, the run parameters and the surface's highlighted point.
    for (const QString &view : {u"quant-project-result-backtest"_s, u"quant-project-result-parameters"_s,
                               u"quant-project-result-surface"_s}) {
        EXPECT_TRUE(frameUntil([&] {
            auto *picker = inView<QComboBox>(view, u"native-trial-selector"_s);
            return picker && picker->currentData().toString() == point.id();
        })) << view.toStdString();
    }
    EXPECT_TRUE(frameUntil([&] {
        auto *card = inView<QWidget>(u"quant-project-result-backtest"_s, u"result-metric-总收益率"_s);
        auto *number = card ? card->findChild<FinancialAnimatedNumber *>() : nullptr;
        return number && number->text() == resultPercent(trial->metrics().value(u"total_return"));
    }));
    // The run parameters list the trial's values, one row a parameter.
    for (std::size_t i = 0; i < trial->parameters().size(); ++i) {
        EXPECT_TRUE(frameUntil([&] {
            auto *row = inView<QWidget>(u"quant-project-result-parameters"_s,
                                                   u"result-table-row-"_s + QString::number(i));
            if (!row)
                return false;
            const QList<QLabel *> cells = row->findChildren<QLabel *>();
            return cells.size() >= 2 && cells.at(1)->text() == trial->parameters().at(i).second;
        })) << trial->parameters().at(i).first.toStdString();
    }
    EXPECT_TRUE(frameUntil([&] {
        auto *shown = inView<OptimizationSurface3D>(u"quant-project-result-surface"_s,
                                                              u"native-optimization-surface"_s);
        return shown && shown->parameters().selectedPointId == point.id();
    }));

    // The winner applied through the dialog: one revision up, the notice,
    // and a second apply refused.
    const qint64 revision = composition->revision();
    ASSERT_TRUE(click(u"result-apply-winner"_s));
    ASSERT_TRUE(frameUntil([&] { return openDialog() != nullptr; }));
    ASSERT_TRUE(click(u"dialogConfirm"_s));
    ASSERT_TRUE(frameUntil([&] { return composition->revision() == revision + 1; }));
    ASSERT_TRUE(shows(u"fullDesktopQuantDashboard"_s,
                      u"已应用训练优胜参数，生成新草稿 r"_s + QString::number(revision + 1)));
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
    ASSERT_TRUE(click(u"result-apply-winner"_s));
    ASSERT_TRUE(shows(u"fullDesktopQuantDashboard"_s, u"草稿或所选运行已改变，不能覆盖参数"_s));
    EXPECT_EQ(composition->revision(), revision + 1);
}

} // namespace
} // namespace tavrin
