#include "app/quant/ziv/results/ziv_composition_results.h"

#include "app/localization/app_locale.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_surface.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/strategy/compile/native_optimization_parameter_application.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/results/result_table.h"
#include "app/quant/ziv/results/result_text_cell.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/quant/ziv/results/ziv_equity_chart.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_engine_runs.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/quant/ziv/ziv_run_store.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "support/paint_counts.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The panels in their source language for one test, then the locale before.
class ChineseTexts {
public:
    ChineseTexts() { TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s)); }
    ~ChineseTexts() { TranslationLocale::apply(before_.value_or(TranslationLocale::fallback())); }

private:
    std::optional<AppLocale> before_ = TranslationLocale::current();
};

// Lets queued rebuilds and deferred loads run.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

template <typename T>
T *child(const QWidget &root, const QString &name)
{
    return root.findChild<T *>(name);
}

// The texts a view shows: its labels' and its table cells'.
QStringList rowTexts(const QWidget &row)
{
    QStringList texts;
    for (const QWidget *view : row.findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(view))
            texts.append(label->text());
        else if (const auto *cell = qobject_cast<const ResultTextCell *>(view))
            texts.append(cell->text());
    }
    return texts;
}

ResultTableRows numbered(int count)
{
    ResultTableRows rows{{u"a"_s, u"b"_s, u"c"_s}, {}, {}, {}};
    for (int i = 0; i < count; ++i) {
        rows.rows.append({QString::number(i), u"x"_s, u"y"_s});
        rows.rowIds.append(u"id"_s + QString::number(i));
    }
    return rows;
}

TEST(ResultTableWidgetTest, PagesStripesSelectionAndWidth)
{
    const ChineseTexts chinese;
    auto page = std::make_shared<qsizetype>(0);
    QString picked;
    ResultTable table(numbered(13), u"id12"_s, [&](const QString &id) { picked = id; }, page);
    table.resize(200, 400);
    table.show();
    settle();
    EXPECT_EQ(child<QLabel>(table, u"result-table-page"_s)->text(), u"1/2 · 13 条"_s);
    EXPECT_FALSE(child<QToolButton>(table, u"result-table-previous"_s)->isEnabled());
    // The selected row is on the other page: nothing on this one is tinted as selected.
    for (int i = 0; i < 12; ++i)
        EXPECT_NE(child<QWidget>(table, u"result-table-row-id"_s + QString::number(i))->property("tint").toInt(), 2);
    EXPECT_EQ(child<QWidget>(table, u"result-table-row-id1"_s)->property("tint").toInt(), 1);
    QTest::mouseClick(child<QWidget>(table, u"result-table-row-id3"_s), Qt::LeftButton);
    EXPECT_EQ(picked, u"id3"_s);
    // Three columns never squeeze below 116 px each.
    EXPECT_EQ(child<QWidget>(table, u"result-table-grid"_s)->width(), 348);
    table.resize(600, 400);
    EXPECT_EQ(child<QWidget>(table, u"result-table-grid"_s)->width(), 600);

    const QWidget *grid = child<QWidget>(table, u"result-table-grid"_s);
    QTest::mouseClick(child<QToolButton>(table, u"result-table-next"_s), Qt::LeftButton);
    settle();
    EXPECT_EQ(*page, 1);
    // A page turn hands the new rows to the grid it has, and the first page's rows are gone.
    EXPECT_EQ(child<QWidget>(table, u"result-table-grid"_s), grid);
    EXPECT_EQ(child<QWidget>(table, u"result-table-row-id0"_s), nullptr);
    EXPECT_EQ(rowTexts(*child<QWidget>(table, u"result-table-row-id12"_s)), (QStringList{u"12"_s, u"x"_s, u"y"_s}));
    EXPECT_EQ(child<QLabel>(table, u"result-table-page"_s)->text(), u"2/2 · 13 条"_s);
    EXPECT_FALSE(child<QToolButton>(table, u"result-table-next"_s)->isEnabled());
    QWidget *last = child<QWidget>(table, u"result-table-row-id12"_s);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->property("tint").toInt(), 2);

    // The same page state over fewer rows shows the only page, without a pager.
    ResultTable shrunk(numbered(10), std::nullopt, {}, page);
    EXPECT_EQ(*page, 0);
    EXPECT_EQ(child<QWidget>(shrunk, u"result-table-pager"_s), nullptr);
    ResultTable empty(numbered(0), std::nullopt, {}, nullptr);
    EXPECT_EQ(child<QWidget>(empty, u"result-table-header"_s), nullptr);
    EXPECT_TRUE(rowTexts(empty).contains(u"暂无记录"_s));
}

TEST(ResultTableWidgetTest, RowsMadeOnDemandAreMadeForTheShownPageOnly)
{
    const ChineseTexts chinese;
    ResultTableRows rows{{u"a"_s, u"b"_s}, {}, {}, {}};
    for (int i = 0; i < 10000; ++i)
        rows.rowIds.append(u"t"_s + QString::number(i));
    QList<qsizetype> made;
    rows.cellsOf = [&made](qsizetype index) {
        made.append(index);
        return QStringList{u"#"_s + QString::number(index), u"x"_s};
    };
    auto page = std::make_shared<qsizetype>(0);
    ResultTable table(std::move(rows), std::nullopt, [](const QString &) {}, page);
    table.resize(400, 600);
    table.show();
    settle();
    EXPECT_EQ(child<QLabel>(table, u"result-table-page"_s)->text(), u"1/834 · 10000 条"_s);
    EXPECT_EQ(made.size(), 12);
    QTest::mouseClick(child<QToolButton>(table, u"result-table-next"_s), Qt::LeftButton);
    settle();
    EXPECT_EQ(made.size(), 24);
    EXPECT_EQ(made.last(), 23);
    EXPECT_EQ(rowTexts(*child<QWidget>(table, u"result-table-row-t12"_s)), (QStringList{u"#12"_s, u"x"_s}));
}

// A cell keeps its layout between widths: whatever it was asked before,
// it answers a width as a cell laid out at that width first does.
TEST(ResultTextCellTest, EachWidthIsAnsweredAsAFreshLayoutOfItWould)
{
    const QString texts[] = {u"#12"_s, u"#12 ★"_s, u"fast=3\nslow=12"_s, u"a parameter line that wraps when the column is narrow"_s,
                             u"100,007.25"_s};
    const int widths[] = {400, 30, 173, 1, 60, 2000, 45, 104, 173, 12};
    ResultTextCell cell(11, Qt::white);
    for (const QString &text : texts) {
        cell.setText(text);
        for (const int width : widths) {
            ResultTextCell fresh(11, Qt::white);
            fresh.setText(text);
            EXPECT_EQ(cell.heightForWidth(width), fresh.heightForWidth(width)) << text.toStdString() << " at " << width;
        }
    }
}

TEST(ResultTextCellTest, LineBreaksAndNarrowWidthsAddLines)
{
    ResultTextCell cell(11, Qt::white);
    cell.setText(u"fast=3"_s);
    const int one = cell.heightForWidth(400);
    cell.setText(u"fast=3\nslow=12"_s);
    const int two = cell.heightForWidth(400);
    EXPECT_GT(two, one);
    EXPECT_EQ(cell.heightForWidth(400), two);
    cell.setText(u"a long parameter line that cannot stay on one short line"_s);
    EXPECT_GT(cell.heightForWidth(60), 2 * one);
    EXPECT_EQ(cell.heightForWidth(2000), one);
    EXPECT_EQ(cell.property("text").toString(), cell.text());
}

TEST(ZivEquityChartWidgetTest, ReadoutFollowsThePointerAndEmptyPointsHideTheCurve)
{
    const ChineseTexts chinese;
    JsonArray points;
    for (int i = 0; i < 11; ++i)
        points.append(JsonObject{{u"timestamp_ns"_s, QString::number(1709285400 + i * 60) + u"000000000"_s},
                                 {u"equity"_s, QString::number(100 + i) + u".50"_s}});
    ZivEquityChart chart(points);
    chart.resize(364, 240);
    chart.show();
    settle();
    EXPECT_EQ(chart.readout(), u"2024-03-01 09:40:00 UTC · 权益 110.50"_s);
    const int width = chart.canvas()->width();
    chart.hoverAt(50);
    EXPECT_EQ(chart.selected(), 0u);
    EXPECT_EQ(chart.readout(), u"2024-03-01 09:30:00 UTC · 权益 100.50"_s);
    chart.hoverAt(50 + (width - 64) / 10.0 / 2);
    EXPECT_EQ(chart.selected(), 1u);
    chart.leave();
    EXPECT_EQ(chart.selected(), 10u);

    JsonArray broken = points;
    broken.replace(4, JsonObject{{u"timestamp_ns"_s, u"1"_s}, {u"equity"_s, u"n/a"_s}});
    for (const JsonArray &list : {JsonArray(), broken}) {
        ZivEquityChart none(list);
        EXPECT_TRUE(none.empty());
        EXPECT_TRUE(rowTexts(none).contains(u"暂无权益采样"_s));
        EXPECT_EQ(none.canvas(), nullptr);
    }
}

TEST(ZivEquityChartWidgetTest, APointerMoveRepaintsTheOldAndTheNewMarkerOnly)
{
    JsonArray points;
    for (int i = 0; i < 11; ++i)
        points.append(JsonObject{{u"timestamp_ns"_s, QString::number(1709285400 + i * 60) + u"000000000"_s},
                                 {u"equity"_s, QString::number(100 + (i % 3)) + u".50"_s}});
    ZivEquityChart chart(points);
    chart.resize(364, 240);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    settle();
    test::PaintedRegions regions;
    chart.canvas()->installEventFilter(&regions);
    const int middle = chart.canvas()->height() / 2;
    // From the last point (the marker when the pointer is elsewhere) to the first.
    chart.hoverAt(50);
    settle();
    EXPECT_TRUE(regions.painted.contains(QPoint(350, middle)));
    EXPECT_TRUE(regions.painted.contains(QPoint(50, middle)));
    EXPECT_FALSE(regions.painted.contains(QPoint(200, middle)));
    // Leaving puts the marker back on the last point.
    regions.painted = QRegion();
    chart.leave();
    settle();
    EXPECT_TRUE(regions.painted.contains(QPoint(50, middle)));
    EXPECT_TRUE(regions.painted.contains(QPoint(350, middle)));
    EXPECT_FALSE(regions.painted.contains(QPoint(200, middle)));
}

// A composition whose optimisation and backtest ran on the bundled engine.
class ZivCompositionResultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        runs_ = new test::EngineRuns;
        composition_ = new StrategyComposition(draft());
        JsonObject plain = test::longShortRequest();
        plain.insert(u"projectId"_s, composition_->projectId());
        plain.insert(u"revision"_s, composition_->revision());
        plainRun_ = runs_->run(plain, test::flatBarsInput(test::twelveBars()), u"单次"_s).runId();
        JsonObject sweep = test::optimizationRequest();
        sweep.insert(u"projectId"_s, composition_->projectId());
        sweep.insert(u"revision"_s, composition_->revision());
        sweep.insert(u"strategy"_s, composition_->semantic());
        sweep.insert(u"dimensions"_s, Json::parse(QByteArrayView(R"([
            {"id": "fast_period", "label": "快线周期", "type": "integer", "value": "2", "minimum": "2", "maximum": "4", "step": "1", "optimize": true},
            {"id": "slow_period", "label": "慢线周期", "type": "integer", "value": "5", "minimum": "5", "maximum": "9", "step": "2", "optimize": true}])"))
                                             .asArray());
        sweepRun_ = runs_->run(sweep, test::optimizationInput(120), u"双参数"_s).runId();
        // Sweeps over one and three parameters, of a project of their own.
        for (const int dimensions : {1, 3}) {
            JsonObject request = test::optimizationRequest(dimensions);
            request.insert(u"projectId"_s, surfacesProject());
            request.insert(u"revision"_s, 1);
            (dimensions == 1 ? lineRun_ : cubeRun_) =
                runs_->run(request, test::optimizationInput(120), QString::number(dimensions) + u" 参数"_s).runId();
        }
        // The service's live run belongs to another project, so no history
        // load moves the shown run of these panels by itself.
        runs_->run(test::longShortRequest(), test::flatBarsInput(test::twelveBars()), u"别的项目"_s);
    }
    static void TearDownTestSuite()
    {
        delete composition_;
        delete runs_;
    }
    void TearDown() override { ZivApplicationBinding::publish(nullptr); }

    const ChineseTexts chinese_;

    // The example EMA cross at periods the short input can warm up.
    static StrategyComposition draft()
    {
        JsonObject json = test::strategyFixture(u"graphs/example.json"_s);
        JsonArray parameters = json.value(u"parameters").toArray();
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            JsonObject parameter = parameters.at(i).toObject();
            parameter.insert(u"value"_s, i == 0 ? u"3"_s : u"7"_s);
            parameters.replace(i, parameter);
        }
        json.insert(u"parameters"_s, parameters);
        JsonObject context = json.value(u"context").toObject();
        context.insert(u"symbol"_s, u"BTCUSDT"_s);
        context.insert(u"timeframe"_s, u"1m"_s);
        json.insert(u"context"_s, context);
        // A draft some edits along, as a user's is when an optimisation ends.
        json.insert(u"revision"_s, 7);
        json.insert(u"savedRevision"_s, 7);
        return StrategyComposition::restore(json);
    }

    std::unique_ptr<ZivProjectResultsController> controller()
    {
        auto made = std::make_unique<ZivProjectResultsController>(composition_->projectId(), runs_->service());
        EXPECT_TRUE(test::waitUntil([&] { return !made->loading() && !made->runs().empty(); }));
        return made;
    }

    void show(const std::unique_ptr<ZivProjectResultsController> &results, const QString &run)
    {
        test::runTask(results->selectRun(run));
        ASSERT_TRUE(results->report() && results->report()->runId() == run);
    }

    // Shows the panel over `results` and `run` once its deferred history
    // load has ended, as before the user acts.
    void showPanel(ZivCompositionResults &panel, const std::unique_ptr<ZivProjectResultsController> &results,
                   const QString &run)
    {
        panel.resize(900, 1400);
        panel.show();
        ASSERT_TRUE(test::waitUntil([&] { return results->historyMode() && !results->loading(); }));
        show(results, run);
        settle();
    }

    static QString surfacesProject() { return u"project_surfaces"_s; }

    static test::EngineRuns *runs_;
    static StrategyComposition *composition_;
    static QString plainRun_, sweepRun_, lineRun_, cubeRun_;
};

test::EngineRuns *ZivCompositionResultsTest::runs_ = nullptr;
StrategyComposition *ZivCompositionResultsTest::composition_ = nullptr;
QString ZivCompositionResultsTest::plainRun_;
QString ZivCompositionResultsTest::sweepRun_;
QString ZivCompositionResultsTest::lineRun_;
QString ZivCompositionResultsTest::cubeRun_;

TEST_F(ZivCompositionResultsTest, SummaryCardsEqualTheReportAndThePickerListsTheRuns)
{
    auto results = controller();
    show(results, plainRun_);
    ZivCompositionResults panel({composition_, results.get(), u"summary"_s});
    showPanel(panel, results, plainRun_);
    auto *picker = child<QComboBox>(panel, u"composition-native-history"_s);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->currentData().toString(), plainRun_);
    EXPECT_TRUE(picker->currentText().startsWith(u"回测 · r7 · 已完成 · "_s)) << picker->currentText().toStdString();
    const JsonObject metrics = results->report()->report().value(u"metrics").toObject();
    const std::pair<const char16_t *, QString> expected[] = {
        {u"总收益率", resultPercent(metrics.value(u"total_return"))},
        {u"净收益", resultMoneyText(metrics.value(u"net_profit"))},
        {u"最大回撤", resultPercent(metrics.value(u"max_drawdown_ratio"))},
        {u"期末权益", resultMoneyText(metrics.value(u"final_equity"))},
        {u"初始权益", resultMoneyText(metrics.value(u"initial_equity"))},
        {u"交易费用", resultMoneyText(metrics.value(u"fees"))}};
    for (const auto &[label, text] : expected) {
        QWidget *card = child<QWidget>(panel, u"result-metric-"_s + QString::fromUtf16(label));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChild<FinancialAnimatedNumber *>()->text(), text);
        EXPECT_NE(text, u"—"_s);
    }
    // A plain backtest: no trial picker or apply, the replay open on the current run.
    EXPECT_EQ(child<QComboBox>(panel, u"native-trial-selector"_s), nullptr);
    EXPECT_EQ(child<QWidget>(panel, u"result-apply-winner"_s), nullptr);
    EXPECT_TRUE(child<QToolButton>(panel, u"result-replay-title"_s)->text().contains(u"当前运行"_s));
    auto *chart = child<ZivEquityChart>(panel, u"result-equity"_s);
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->empty());
    const qsizetype frames = results->report()->replay().frames().size();
    ASSERT_GT(frames, 1);
    auto *slider = child<QSlider>(panel, u"native-replay-cursor"_s);
    slider->setValue(2);
    settle();
    EXPECT_EQ(panel.replayCursor(), 2);
    EXPECT_TRUE(child<QLabel>(panel, u"result-frame-line"_s)->text().startsWith(u"帧 3/"_s + QString::number(frames)));
    // Another run resets the cursor.
    test::runTask(results->selectRun(sweepRun_));
    settle();
    EXPECT_EQ(panel.replayCursor(), 0);
}

TEST_F(ZivCompositionResultsTest, SectionsListTradesLogsSnapshotComparisonAndSurface)
{
    auto results = controller();
    show(results, plainRun_);
    const JsonObject report = results->report()->report();
    struct Case {
        const char16_t *section;
        const char16_t *marker;
    };
    const Case cases[] = {{u"trades", u"成交记录 · "}, {u"logs", u"原生运行日志 · "}, {u"version", u"策略与运行快照"},
                          {u"compare", u"本项目历史运行对比"}, {u"rank", u"此记录是普通回测，没有参数优化试验。"},
                          {u"optimization", u"此记录是普通回测，没有参数优化试验。"}};
    for (const Case &c : cases) {
        ZivCompositionResults panel({composition_, results.get(), QString::fromUtf16(c.section)});
        panel.resize(900, 900);
        settle();
        const QStringList texts = rowTexts(panel);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(QString::fromUtf16(c.marker)); }))
            << QString::fromUtf16(c.section).toStdString();
    }
    // A plain backtest's surface is its equity terrain, built from its playback data.
    ZivCompositionResults terrain({composition_, results.get(), u"surface"_s});
    settle();
    auto *terrainView = child<QuantReplaySurface>(terrain, u"native-backtest-terrain-"_s + plainRun_);
    ASSERT_NE(terrainView, nullptr);
    EXPECT_EQ(child<QWidget>(terrain, u"result-terrain-failure"_s), nullptr);
    {
        // The whole run revealed and standing still, over the run's own
        // account samples from its first bar.
        const QuantReplaySurface::Inputs &given = terrainView->inputs();
        EXPECT_EQ(given.currentBar, 12);
        EXPECT_EQ(given.totalBars, 12);
        EXPECT_FALSE(given.animate);
        EXPECT_FALSE(given.playing);
        EXPECT_EQ(given.metric, results->metric());
        ASSERT_FALSE(given.samples.empty());
        EXPECT_LE(given.samples.front().barIndex, 1);
        EXPECT_EQ(given.samples.back().barIndex, 12);
        ASSERT_TRUE(given.performance);
        EXPECT_TRUE(given.performance->contains(u"initial_equity"));
        EXPECT_FALSE(terrainView->state().target()->points().empty());
        // Its menu sets the results' metric.
        terrainView->surface()->metricMenu()->actions().at(1)->trigger();
        EXPECT_EQ(results->metric(), OptimizationMetric::maxDrawdown);
        settle();
        auto *again = child<QuantReplaySurface>(terrain, u"native-backtest-terrain-"_s + plainRun_);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->inputs().metric, OptimizationMetric::maxDrawdown);
        results->setMetric(OptimizationMetric::totalReturn);
        settle();
    }
    ZivCompositionResults trades({composition_, results.get(), u"trades"_s});
    settle();
    const qsizetype fills = resultRows(report.value(u"fills")).size();
    ASSERT_GT(fills, 0);
    EXPECT_TRUE(rowTexts(trades).contains(u"成交记录 · "_s + QString::number(fills) + u" 笔"_s));
    ZivCompositionResults compare({composition_, results.get(), u"compare"_s});
    settle();
    QWidget *sweepRow = child<QWidget>(compare, u"result-table-row-"_s + sweepRun_);
    ASSERT_NE(sweepRow, nullptr);
    QTest::mouseClick(sweepRow, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return results->report() && results->report()->runId() == sweepRun_; }));

    // The optimisation over two parameters: its surface and ranking.
    ZivCompositionResults surface({composition_, results.get(), u"surface"_s});
    surface.resize(900, 300);
    surface.show();
    settle();
    const QString title = child<QLabel>(surface, u"result-surface-title"_s)->text();
    EXPECT_TRUE(title.startsWith(u"训练参数响应曲面 · 9/9"_s)) << title.toStdString();
    EXPECT_NE(child<QComboBox>(surface, u"result-choice-X 轴"_s), nullptr);
    EXPECT_NE(child<QComboBox>(surface, u"result-choice-Y 轴"_s), nullptr);
    EXPECT_EQ(child<QWidget>(surface, u"result-surface"_s)->property("surfaceLayout").toString(), u"scroll"_s);
    EXPECT_EQ(child<OptimizationSurface3D>(surface, u"native-optimization-surface"_s)->height(), 245);
    // A surface point selects its trial in every section.
    auto *plot = child<OptimizationSurface3D>(surface, u"native-optimization-surface"_s);
    const OptimizationResultPoint point = plot->parameters().results->points().front();
    plot->parameters().onPointSelected(point);
    settle();
    EXPECT_EQ(results->selectedTrial(), point.id());
    ZivCompositionResults ranking({composition_, results.get(), u"rank"_s});
    settle();
    // The ranking's first page shows the row tinted when it lists it.
    if (QWidget *selectedRow = child<QWidget>(ranking, u"result-table-row-"_s + point.id())) {
        EXPECT_EQ(selectedRow->property("tint").toInt(), 2);
    }
    EXPECT_EQ(child<QComboBox>(ranking, u"native-trial-selector"_s), nullptr);
    EXPECT_TRUE(rowTexts(ranking).contains(u"训练试验排行 · 9 项"_s));
}

TEST_F(ZivCompositionResultsTest, ABacktestWhoseFrozenInputHasNoMainStreamSaysItsTerrainCannotBeRead)
{
    // The engine ran the bars given as a training part; the stored input
    // then names no main stream of its own, which the terrain is built from.
    const QString project = u"project_terrain_unreadable"_s;
    JsonObject request = test::longShortRequest();
    request.insert(u"projectId"_s, project);
    const QString run =
        runs_->run(request, JsonObject{{u"training"_s, test::flatBarsInput(test::twelveBars())}}, u"无主行情"_s).runId();
    StrategyComposition composition(project);
    ZivProjectResultsController results(project, runs_->service());
    ASSERT_TRUE(test::waitUntil([&] { return !results.loading() && !results.runs().empty(); }));
    test::runTask(results.selectRun(run));
    ASSERT_TRUE(results.report() && results.report()->runId() == run);
    ZivCompositionResults panel({&composition, &results, u"surface"_s});
    settle();
    ASSERT_NE(child<QWidget>(panel, u"result-terrain-failure"_s), nullptr);
    EXPECT_EQ(child<QuantReplaySurface>(panel, u"native-backtest-terrain-"_s + run), nullptr);
    const QStringList texts = rowTexts(panel);
    EXPECT_TRUE(texts.contains(u"地形数据无法读取"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(u"Bad state: 此运行没有冻结主行情，无法回放 K 线"_s)) << texts.join(u" | "_s).toStdString();
    // The reason reads in the chosen language too.
    TranslationLocale::apply(AppLocale::fromName(u"en_US"_s));
    ZivCompositionResults english({&composition, &results, u"surface"_s});
    settle();
    const QStringList englishTexts = rowTexts(english);
    EXPECT_TRUE(englishTexts.contains(u"Terrain data cannot be read"_s)) << englishTexts.join(u" | "_s).toStdString();
    EXPECT_TRUE(englishTexts.contains(u"Bad state: This run has no frozen main market data; its candles cannot be replayed"_s))
        << englishTexts.join(u" | "_s).toStdString();
    TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s));
    // The run's other sections read its report as usual.
    ZivCompositionResults summary({&composition, &results, u"summary"_s});
    settle();
    EXPECT_EQ(child<QWidget>(summary, u"result-terrain-failure"_s), nullptr);
    EXPECT_NE(child<QWidget>(summary, u"result-metrics"_s), nullptr);
}

// The names of the surface's choices, in the order they show.
QStringList choiceNames(const QWidget &panel)
{
    QStringList names;
    for (const QComboBox *box : panel.findChildren<QComboBox *>()) {
        if (box->objectName().startsWith(u"result-choice-"_s))
            names.append(box->objectName().mid(14));
    }
    return names;
}

TEST_F(ZivCompositionResultsTest, TheSurfaceFollowsTheSweptParametersAndSaysWhyItCannotDraw)
{
    auto results = std::make_unique<ZivProjectResultsController>(surfacesProject(), runs_->service());
    ASSERT_TRUE(test::waitUntil([&] { return !results->loading() && results->runs().size() == 2; }));
    StrategyComposition surfaces(surfacesProject());
    ZivCompositionResults panel({&surfaces, results.get(), u"surface"_s});
    panel.resize(900, 700);
    panel.show();
    ASSERT_TRUE(test::waitUntil([&] { return results->historyMode() && !results->loading(); }));
    const auto title = [&] {
        const QLabel *label = child<QLabel>(panel, u"result-surface-title"_s);
        return label ? label->text() : QString();
    };

    // One parameter: a result line, with the X axis only.
    show(results, lineRun_);
    settle();
    EXPECT_EQ(title(), u"训练参数结果线 · 3/3 个实测组合"_s);
    EXPECT_EQ(choiceNames(panel), QStringList{u"X 轴"_s});
    EXPECT_EQ(child<QWidget>(panel, u"result-surface"_s)->property("surfaceLayout").toString(), u"fill"_s);

    // Three: both axes and the third parameter's slice, at its values.
    show(results, cubeRun_);
    settle();
    EXPECT_EQ(title(), u"训练参数响应曲面 · 9/18 个实测组合"_s);
    EXPECT_EQ(choiceNames(panel), (QStringList{u"X 轴"_s, u"Y 轴"_s, u"size"_s}));
    auto *size = child<QComboBox>(panel, u"result-choice-size"_s);
    ASSERT_EQ(size->count(), 2);
    EXPECT_EQ(size->itemText(0), u"10"_s);
    EXPECT_EQ(size->itemText(1), u"20"_s);
    // Moving the slice moves the selection to a trial on the new one.
    const auto sizeOfSelected = [&] {
        for (const ZivResultTrial &trial : results->report()->trials()) {
            if (results->selectedTrial() == trial.trial() && trial.parameter(u"size"_s))
                return *trial.parameter(u"size"_s);
        }
        return QString();
    };
    const QString other = sizeOfSelected() == u"10"_s ? u"20"_s : u"10"_s;
    size->activated(size->findData(other));
    settle();
    EXPECT_EQ(sizeOfSelected(), other);
    EXPECT_EQ(title(), u"训练参数响应曲面 · 9/18 个实测组合"_s);
    EXPECT_EQ(child<QComboBox>(panel, u"result-choice-size"_s)->currentData().toString(), other);

    // The X axis given the parameter on the Y axis swaps the two; the slice
    // choice stays with the parameter off both axes.
    auto *x = child<QComboBox>(panel, u"result-choice-X 轴"_s);
    x->activated(x->findData(u"slow"_s));
    settle();
    EXPECT_EQ(results->xAxis(), u"slow"_s);
    EXPECT_EQ(results->yAxis(), u"fast"_s);
    EXPECT_EQ(choiceNames(panel), (QStringList{u"X 轴"_s, u"Y 轴"_s, u"size"_s}));
    EXPECT_EQ(child<QComboBox>(panel, u"result-choice-X 轴"_s)->currentData().toString(), u"slow"_s);

    // A slice no trial lies on: no point, no trial selected.
    results->setSlice(u"size"_s, u"15"_s);
    settle();
    EXPECT_EQ(title(), u"训练参数响应曲面 · 0/18 个实测组合"_s);
    EXPECT_FALSE(results->selectedTrial());

    // An axis the trials do not have cannot be drawn: the reason shows, and
    // the ranking still lists every trial.
    results->setAxis(true, u"gone"_s);
    settle();
    ASSERT_NE(child<QWidget>(panel, u"result-surface-failure"_s), nullptr);
    const QStringList texts = rowTexts(panel);
    EXPECT_TRUE(texts.contains(u"曲面无法展示"_s));
    EXPECT_TRUE(texts.contains(u"Bad state: 请选择两个不同的优化参数；试验排行仍保留精确结果。"_s)) << texts.join(u'|').toStdString();
    ZivCompositionResults ranking({&surfaces, results.get(), u"rank"_s});
    settle();
    EXPECT_TRUE(rowTexts(ranking).contains(u"训练试验排行 · 18 项"_s));
}

TEST_F(ZivCompositionResultsTest, ApplyRefusesCancelsConfirmsAndCatchesAChangeDuringTheDialog)
{
    auto results = controller();
    show(results, sweepRun_);
    StrategyComposition composition = draft();
    const qint64 revision = composition.revision();
    enum class Answer { cancel, confirm, editThenConfirm };
    Answer answer = Answer::cancel;
    QString body;
    StrategyComposition *shown = &composition;
    ZivCompositionResults::Confirm confirm = [&](QWidget *, QString text) -> QCoro::Task<bool> {
        body = text;
        if (answer == Answer::editThenConfirm)
            NativeOptimizationParameterApplication::applyNativeParameters(*shown, {{u"fast_period"_s, u"4"_s}});
        co_return answer != Answer::cancel;
    };
    ZivCompositionResults panel({&composition, results.get(), u"rank"_s, {}, confirm});
    settle();
    ASSERT_TRUE(child<QPushButton>(panel, u"result-apply-winner"_s)->isEnabled());

    panel.startApply();
    settle();
    EXPECT_FALSE(panel.applyNotice());
    EXPECT_EQ(composition.revision(), revision);
    EXPECT_TRUE(body.contains(u"fast_period = "_s));

    answer = Answer::confirm;
    ASSERT_EQ(revision, 7);
    panel.startApply();
    settle();
    EXPECT_EQ(composition.revision(), 8);
    EXPECT_EQ(panel.applyNotice(), u"已应用训练优胜参数，生成新草稿 r8；历史结果保持不变。"_s);
    EXPECT_TRUE(rowTexts(panel).contains(*panel.applyNotice()));
    // The draft is now above the run's revision: a second apply is refused.
    panel.startApply();
    settle();
    EXPECT_EQ(panel.applyNotice(), u"草稿或所选运行已改变，不能覆盖参数；请恢复原修订后再应用。"_s);
    EXPECT_EQ(composition.revision(), revision + 1);

    StrategyComposition other = draft();
    shown = &other;
    ZivCompositionResults second({&other, results.get(), u"summary"_s, {}, confirm});
    settle();
    answer = Answer::editThenConfirm;
    second.startApply();
    settle();
    EXPECT_EQ(second.applyNotice(), u"Bad state: 确认期间策略或所选运行已改变，请重新选择"_s);
    EXPECT_EQ(other.revision(), revision + 1);
    EXPECT_FALSE(second.applying());
}

// A language chosen while the panel shows: its views are built again in it.
TEST_F(ZivCompositionResultsTest, ALanguageChosenWhileShownBuildsTheViewsAgainInIt)
{
    const ChineseTexts chinese;
    auto results = controller();
    show(results, plainRun_);
    ZivCompositionResults panel({composition_, results.get(), u"summary"_s});
    showPanel(panel, results, plainRun_);
    const auto title = [&] { return child<QToolButton>(panel, u"result-replay-title"_s)->text(); };
    ASSERT_TRUE(title().contains(u"当前运行"_s));
    const QString japanese = desktopTextForLanguage(u"当前运行"_s, u"ja"_s);
    ASSERT_NE(japanese, u"当前运行"_s);
    TranslationLocale::apply(AppLocale::fromName(u"ja_JP"_s));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&panel, &change);
    settle();
    EXPECT_TRUE(title().contains(japanese)) << title().toStdString();
    EXPECT_FALSE(title().contains(u"当前运行"_s));
}

// The trial picker names a trial's parameters as the ranking's row does,
// in the source language and translated.
TEST_F(ZivCompositionResultsTest, TheTrialPickerNamesTheParametersAsTheRankingDoes)
{
    auto results = controller();
    show(results, sweepRun_);
    for (const auto &[locale, language] : {std::pair{u"zh_CN"_s, u"zh"_s}, std::pair{u"en_US"_s, u"en"_s}}) {
        TranslationLocale::apply(AppLocale::fromName(locale));
        ZivCompositionResults summary({composition_, results.get(), u"summary"_s});
        ZivCompositionResults ranking({composition_, results.get(), u"rank"_s});
        ranking.resize(900, 1400);
        settle();
        auto *picker = child<QComboBox>(summary, u"native-trial-selector"_s);
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->count(), 9);
        for (int i = 0; i < picker->count(); ++i) {
            const QWidget *row = child<QWidget>(ranking, u"result-table-row-"_s + picker->itemData(i).toString());
            ASSERT_NE(row, nullptr) << picker->itemText(i).toStdString();
            const QStringList cells = rowTexts(*row);
            const auto parameters =
                std::find_if(cells.begin(), cells.end(), [](const QString &t) { return t.contains(u'='); });
            ASSERT_NE(parameters, cells.end());
            EXPECT_TRUE(picker->itemText(i).endsWith(u" · "_s + QString(*parameters).replace(u'\n', u" / "_s)))
                << picker->itemText(i).toStdString() << " | " << parameters->toStdString();
        }
        const QString fast = desktopTextForLanguage(u"快线周期"_s, language);
        EXPECT_TRUE(picker->itemText(0).contains(fast + u'=')) << picker->itemText(0).toStdString();
        EXPECT_EQ(fast == u"快线周期"_s, language == u"zh");
    }
}

TEST_F(ZivCompositionResultsTest, OwnedControllerAttachesAndADamagedRecordShowsTheFailure)
{
    QTemporaryDir copy;
    runs_->copyRunsTo(copy.path());
    test::ZivBundleFixture bundle;
    bundle.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
    auto service = ZivApplicationService::create(bundle.layout(), bundle.manifest(u"tavrin-quant-engine-stand-in/1"_s), ZivRunStorage{copy.path(), {}});
    ZivApplicationBinding::publish(service);
    ZivCompositionResults panel({composition_, nullptr, u"summary"_s});
    EXPECT_TRUE(panel.ownsController());
    EXPECT_EQ(panel.attachGeneration(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return !panel.controller().loading() && panel.controller().historyMode(); }));
    ASSERT_EQ(panel.controller().runs().size(), 2u);
    const QString shown = plainRun_;
    // Damage the shown run's report on disk, then read it again.
    {
        QFile report(ZivRunStore::partPath(copy.path() + u"/engine-runs"_s, shown, u"report"_s));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Append));
        report.write(" ");
    }
    test::runTask(panel.controller().selectRun(shown));
    settle();
    EXPECT_TRUE(rowTexts(panel).contains(u"结果无法读取"_s));
    // Another project: the owned controller is replaced and loads again.
    StrategyComposition other(u"project_other"_s);
    panel.setInputs({&other, nullptr, u"summary"_s});
    EXPECT_EQ(panel.attachGeneration(), 2);
    EXPECT_EQ(panel.controller().projectId(), u"project_other"_s);
    test::runTask(service->shutdown());
}

TEST(ZivCompositionExecutionTest, WithoutAServiceTheStartIsDisabled)
{
    const ChineseTexts chinese;
    ZivApplicationBinding::publish(nullptr);
    StrategyComposition composition(u"p1"_s);
    ZivCompositionExecution panel({&composition, u"s"_s, true, false, {}, {}});
    auto *start = child<QPushButton>(panel, u"composition-native-start"_s);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(start->text(), u"预检并开始优化"_s);
    EXPECT_EQ(child<QPushButton>(panel, u"composition-native-stop"_s), nullptr);
    EXPECT_NE(child<QLabel>(panel, u"composition-native-unready"_s), nullptr);
    bool built = false;
    ZivCompositionExecution played({&composition, u"s"_s, false, true,
                                    [&](std::function<void()> action, QWidget *) -> QWidget * {
                                        built = true;
                                        EXPECT_FALSE(action);
                                        return nullptr;
                                    },
                                    {}});
    EXPECT_TRUE(built);
    EXPECT_EQ(child<QPushButton>(played, u"composition-native-start"_s), nullptr);
}

} // namespace
} // namespace tavrin
