/*
 * Runs the sample panels as real widgets in one window and checks that they stay in step. The
 * hosts share one dashboard state and one optimization selection: a click on a rank row or a
 * metric change on the surface goes into the selection, and the other panels follow from there.
 * Edits in the parameter fields go to the dashboard state instead. Time is virtual, but the
 * surface is painted by workers in real time, so tests touching its picture wait for a signal. The
 * last two tests build the logs and backtest parts alone.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_panel_host.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_optimization_selection.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_sample_texts.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_backtest_charts.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_backtest_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_logs_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_parameters_controls.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_rank_panel.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace tavrin {
namespace {

using test::runTask;

// Members are destroyed in reverse order, so the clock override is in force for the whole life of
// the storage, state and window, and the selection outlives the window whose panels use it.
class QuantSamplePanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The store is opened before the state, which is built on a reference to it. It lives in a
        // temporary folder, so nothing is carried from one test to the next.
        storage = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        state = std::make_unique<FullDesktopQuantDashboardState>(FullDesktopQuantDashboardState::Options{
            .storage = AccountLocalStorage(*storage, AccountLocalScope(QStringLiteral("https://q"), QStringLiteral("9"))),
            .bootstrap = nullptr,
            .workspaceStore = nullptr});
        // Notices are collected in a list instead of being shown, so that a test can count them.
        // The hooks are set before initialize runs.
        state->setHooks({.flushEditor = {},
                         .notice = [this](const QString &text, std::chrono::milliseconds) { notices << text; },
                         .refreshToolbar = {}});
        state->initialize();
        auto *row = new QHBoxLayout(&window);
        // All hosts get the same state and selection objects; that sharing is what lets a click in
        // one panel reach the others.
        for (const char *type : {"quant.parameters", "quant.backtest", "quant.surface", "quant.rank", "quant.compare"}) {
            auto *host = new QuantSamplePanelHost(QString::fromLatin1(type), *state, selection, &window);
            row->addWidget(host);
        }
        // Showing the window at a fixed size gives the panels real geometry, which the clicks,
        // scrolling and focus below depend on.
        window.resize(1400, 500);
        window.show();
    }

    void TearDown() override
    {
        // Workers paint the surface; the test ends once they have.
        if (auto *surface = window.findChild<OptimizationSurface3D *>()) {
            // The spy exists before the first check, and waiting runs the event loop so that
            // pictures can arrive. The count is read again after each one, since several may be in
            // flight.
            QSignalSpy done(&surface->frames(), &OptimizationSurfaceFrames::pictureDone);
            while (surface->frames().inFlight() > 0)
                ASSERT_TRUE(done.wait(30000));
        }
        // The hosts hold the state, so they are deleted before it is disposed of and not left to
        // the window's destructor, which runs later. Only direct children are taken: a nested one
        // would already be deleted with its parent.
        qDeleteAll(window.findChildren<QuantSamplePanelHost *>(QString(), Qt::FindDirectChildrenOnly));
        state->dispose();
    }

    template <typename T>
    T *find(const char *name) const
    {
        // Names are read as UTF-8 because tab buttons carry their Chinese label in the object
        // name. The first match is returned, or null. Tests search again after a selection, since
        // panels may have been replaced.
        return window.findChild<T *>(QString::fromUtf8(name));
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
    std::unique_ptr<FullDesktopQuantDashboardState> state;
    QuantOptimizationSelection selection;
    QWidget window;
    QStringList notices;
};

TEST_F(QuantSamplePanelsTest, ARankRowDrivesTheParametersAndBacktestPanels)
{
    // Before any selection both panels show their empty texts. Expected texts go through the same
    // translation as the panels, so the test does not depend on the language.
    ASSERT_EQ(find<ElidedTextLabel>("quant-point-status-text")->text(),
              fullDesktopText(QStringLiteral("请在曲面或排行中选择组合")));
    EXPECT_EQ(find<QLabel>("quant-backtest-missing")->text(), fullDesktopText(QStringLiteral("该参数组合尚未测试，暂无回测报告")));

    auto *rank = find<QuantRankPanel>("quant-rank-panel");
    ASSERT_NE(rank, nullptr);
    // The click uses the row's own rectangle, so it follows changes to the row height. Posted
    // events are then flushed before the panels are read.
    QTest::mouseClick(rank, Qt::LeftButton, {}, rank->rowRect(0).center());
    QCoreApplication::sendPostedEvents();

    const OptimizationResultPoint *chosen = selection.selectedPoint();
    ASSERT_NE(chosen, nullptr);
    // The list starts ranked by Sharpe ratio, so its first row must be the first point of that
    // ranking.
    EXPECT_EQ(chosen->id(), selection.results()->ranked(OptimizationMetric::sharpeRatio).front()->id());
    EXPECT_EQ(find<ElidedTextLabel>("quant-point-status-text")->text(), fullDesktopText(QStringLiteral("已测试参数组合")));
    // The report figures come from the chosen point's own metrics, formatted by the same functions
    // as in the panel.
    EXPECT_EQ(find<QLabel>("quant-backtest-total")->text(),
              quantFormatPercent(*chosen->valueFor(OptimizationMetric::totalReturn)));
    EXPECT_EQ(find<QLabel>("quant-backtest-drawdown")->text(),
              quantDrawdownText(*chosen->valueFor(OptimizationMetric::maxDrawdown)));
    EXPECT_NE(find<QuantBacktestLine>("quant-backtest-line"), nullptr);
    EXPECT_NE(find<QuantBacktestBars>("quant-backtest-strip"), nullptr);

    // The backtest tab stays for the next point; the surface follows the selection.
    find<QPushButton>("quant-sample-tab-回撤分析")->click();
    QCoreApplication::sendPostedEvents();
    QuantBacktestBars *bars = find<QuantBacktestBars>("quant-backtest-bars");
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->drawdown());
    selection.select(*selection.results()->ranked(OptimizationMetric::sharpeRatio).at(1));
    EXPECT_TRUE(find<QuantBacktestBars>("quant-backtest-bars")->drawdown());
    auto *surface = window.findChild<OptimizationSurface3D *>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->parameters().selectedPointId, selection.selectedPointId());
    EXPECT_EQ(surface->parameters().metrics.size(), 4);
    QSignalSpy done(&surface->frames(), &OptimizationSurfaceFrames::pictureDone);
    // An idle worker is not enough, since none may have started yet; the loop ends only once
    // nothing is in flight and a picture has arrived.
    while (surface->frames().inFlight() > 0 || !surface->frames().hasPicture())
        ASSERT_TRUE(done.wait(30000));
    EXPECT_TRUE(surface->frames().hasPicture());
}

TEST_F(QuantSamplePanelsTest, TheSurfaceMetricReranksTheRankPanel)
{
    auto *surface = window.findChild<OptimizationSurface3D *>();
    ASSERT_NE(surface, nullptr);
    // The surface's own callback is called directly, as a choice in its metric control would do.
    // The change then has to pass through the selection to reach the rank panel.
    surface->parameters().onMetricChanged(OptimizationMetric::maxDrawdown);
    // The panel is looked up after the change, so the test reads the one now in the window.
    auto *rank = window.findChild<QuantRankPanel *>();
    ASSERT_NE(rank, nullptr);
    // For drawdown the best value is the smallest, so no ranked point may lie below the first row.
    const double best = *rank->rows().row(0).point->valueFor(OptimizationMetric::maxDrawdown);
    for (const OptimizationResultPoint *point : selection.results()->ranked(OptimizationMetric::maxDrawdown))
        ASSERT_LE(best, *point->valueFor(OptimizationMetric::maxDrawdown));
    EXPECT_EQ(surface->parameters().metric, OptimizationMetric::maxDrawdown);
}

TEST_F(QuantSamplePanelsTest, AScrolledRankTapSelectsTheRowUnderThePointerAndTheRebuiltListKeepsItsScroll)
{
    auto *rank = find<QuantRankPanel>("quant-rank-panel");
    ASSERT_NE(rank, nullptr);
    // Without a visible scroll bar the list would fit whole and the rest of the test would prove
    // nothing.
    ASSERT_TRUE(rank->scrollBar()->isVisible());
    // One notch of the wheel scrolls three rows.
    QWheelEvent notch(QPointF(20, 100), rank->mapToGlobal(QPointF(20, 100)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt reports wheel turns in eighths of a degree, so -120 is one 15 degree notch towards the
    // user, which moves the list down.
    QCoreApplication::sendEvent(rank, &notch);
    EXPECT_EQ(rank->scrollOffset(), 3 * QuantRankPanel::rowHeight);

    // Ten rows and 13 px down: 20 px under the header is row 11, 5 px row 10.
    rank->scrollBar()->setValue(10 * QuantRankPanel::rowHeight + 13);
    // The 13 px already scrolled are added to the pointer: 13 + 5 = 18 is still inside row 10, 13
    // + 20 = 33 has passed into row 11. This holds for row heights from 19 to 33 px.
    EXPECT_EQ(rank->rowAt(QPoint(20, QuantRankPanel::headerHeight + 5)), 10);
    // One pixel higher is the header, which belongs to no row at any scroll position.
    EXPECT_EQ(rank->rowAt(QPoint(20, QuantRankPanel::headerHeight - 1)), std::nullopt);
    // The guarded pointer turns null when the panel is deleted. The plain pointer must not be used
    // after the click.
    const QPointer<QuantRankPanel> tapped(rank);
    QTest::mouseClick(rank, Qt::LeftButton, {}, QPoint(20, QuantRankPanel::headerHeight + 20));
    QCoreApplication::sendPostedEvents();
    // The new panel shown and laid out.
    QCoreApplication::sendPostedEvents();
    const std::vector<const OptimizationResultPoint *> ranked = selection.results()->ranked(OptimizationMetric::sharpeRatio);
    ASSERT_NE(selection.selectedPoint(), nullptr);
    // Row 11 on screen must be index 11 of the ranking; a hit test that ignored the scroll offset
    // would pick one of the first rows.
    EXPECT_EQ(selection.selectedPoint()->id(), ranked.at(11)->id());

    // The selection built the panel again, scrolled where it was, with the
    // chosen row marked.
    EXPECT_TRUE(tapped.isNull());
    auto *rebuilt = find<QuantRankPanel>("quant-rank-panel");
    ASSERT_NE(rebuilt, nullptr);
    // The offset used for painting and the scroll bar are checked separately, since a rebuilt
    // panel could restore one without the other.
    EXPECT_EQ(rebuilt->scrollOffset(), 10 * QuantRankPanel::rowHeight + 13);
    EXPECT_EQ(rebuilt->scrollBar()->value(), 10 * QuantRankPanel::rowHeight + 13);
    EXPECT_TRUE(rebuilt->rows().row(11).selected);
    // The same pointer position still hits the same row, so a second click there would not choose
    // another point.
    EXPECT_EQ(rebuilt->rowAt(QPoint(20, QuantRankPanel::headerHeight + 20)), 11);
}

TEST_F(QuantSamplePanelsTest, TheFastPeriodIsRoundedWhileTheTypedTextStays)
{
    // A known definition goes in first, so the periods start at 20 and 60.
    state->updateStrategyDefinition(StrategyDefinition::dualSma(QStringLiteral("s-1"), QStringLiteral("双均线")));
    // A widget gains keyboard focus only in the active window, and the kept text depends on that
    // focus.
    QApplication::setActiveWindow(&window);
    auto *fast = find<QuantNumberField>("quant-parameters-fast");
    ASSERT_NE(fast, nullptr);
    fast->setFocus();
    ASSERT_TRUE(fast->hasFocus());
    // With all text selected, the first key replaces the old value instead of adding to it.
    fast->selectAll();
    QTest::keyClicks(fast, QStringLiteral("12.6"));
    // Each key updates the definition, so the field is refreshed in the middle of typing. The
    // stored period is the rounded 13 while the text keeps its decimal.
    EXPECT_EQ(state->strategyDefinition().fastPeriod, 13);
    EXPECT_EQ(fast->text(), QStringLiteral("12.6"));
    // Return completes the edit, and only then does the rounded value replace the typed text.
    QTest::keyClick(fast, Qt::Key_Return);
    EXPECT_EQ(fast->text(), QStringLiteral("13"));

    // Equal periods: the first problem on top and the note under the fields.
    auto *slow = find<QuantNumberField>("quant-parameters-slow");
    slow->setFocus();
    slow->selectAll();
    QTest::keyClicks(slow, QStringLiteral("13"));
    EXPECT_EQ(find<QLabel>("quant-inline-validation-text")->text(),
              fullDesktopText(QStringLiteral("短期均线周期必须小于长期均线周期")));
    // Visibility is asked relative to the window, so the result does not depend on the window
    // itself being on screen.
    EXPECT_TRUE(find<QWidget>("quant-parameters-period-note")->isVisibleTo(&window));
    // Letters change nothing.
    QTest::keyClicks(slow, QStringLiteral("x"));
    // The text is now "13x", which is no number, so the last valid period stays.
    EXPECT_EQ(state->strategyDefinition().slowPeriod, 13);
}

TEST_F(QuantSamplePanelsTest, ARunPressedTwiceWithinTheDemoDelayShowsOneNotice)
{
    auto *run = find<QPushButton>("quant-parameters-run");
    ASSERT_NE(run, nullptr);
    // Presses come at 0 and 300 ms. By 700 ms one notice is there, and at 1400 ms, 1100 ms after
    // the second press, still no other. The virtual clock makes these times exact.
    run->click();
    clock.advanceBy(std::chrono::milliseconds(300));
    run->click();
    clock.advanceBy(std::chrono::milliseconds(400));
    EXPECT_EQ(notices.size(), 1);
    clock.advanceBy(std::chrono::milliseconds(700));
    EXPECT_EQ(notices.size(), 1);
}

TEST(QuantLogsPanel, ShowsThreeFixedEntriesUnderActionsThatAreLabelsOnly)
{
    QuantLogsPanel panel;
    panel.resize(640, 260);
    // The panel is shown so that its layouts run; heights, widths and positions are not final
    // before that.
    panel.show();
    const QList<QWidget *> entries = panel.findChildren<QWidget *>(QStringLiteral("quant-logs-entry"));
    ASSERT_EQ(entries.size(), 3);
    const QStringList times{QStringLiteral("2024-11-06 15:32:18.426"), QStringLiteral("2024-11-06 15:27:50.003"),
                            QStringLiteral("2024-11-06 15:27:49.892")};
    for (int row = 0; row < 3; ++row) {
        const QList<ElidedTextLabel *> cells = entries.at(row)->findChildren<ElidedTextLabel *>();
        // The cells are read by index, so their number is asserted before any is touched.
        ASSERT_EQ(cells.size(), 3);
        EXPECT_EQ(entries.at(row)->height(), 26);
        EXPECT_EQ(cells.at(0)->text(), times.at(row));
        EXPECT_EQ(cells.at(0)->width(), 130);
        EXPECT_EQ(cells.at(1)->text(), QStringLiteral("INFO"));
        EXPECT_EQ(cells.at(1)->width(), 30);
        // Time, level and message side by side, the message in the rest.
        EXPECT_EQ(cells.at(1)->x(), cells.at(0)->x() + 130);
        EXPECT_EQ(cells.at(2)->x(), cells.at(1)->x() + 30);
    }
    EXPECT_EQ(entries.first()->findChildren<ElidedTextLabel *>().at(2)->text(),
              fullDesktopText(QStringLiteral("回测完成：区间 2018-01-01 至 2024-11-01，年化收益 32.40%，最大回撤 -8.72%，夏普 1.68")));
    // The language is named here, so the English wording is checked whatever language the tests
    // run in.
    EXPECT_EQ(desktopTextForLanguage(QStringLiteral("策略已保存：Dual MA Momentum v2.3"), QStringLiteral("en")),
              QStringLiteral("Strategy saved: Dual MA Momentum v2.3"));
    // "清空日志" and "导出日志" react to nothing: the panel has no control.
    QWidget *bar = panel.findChild<QWidget *>(QStringLiteral("quant-logs-bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), 27);
    QStringList actions;
    for (const ElidedTextLabel *label : bar->findChildren<ElidedTextLabel *>())
        actions << label->text();
    EXPECT_EQ(actions, (QStringList{fullDesktopText(QStringLiteral("清空日志")), fullDesktopText(QStringLiteral("导出日志"))}));
    // All standard Qt buttons derive from this class, so an empty list covers push and tool
    // buttons alike.
    EXPECT_TRUE(panel.findChildren<QAbstractButton *>().isEmpty());
}

TEST(QuantBacktestPanel, TellsWhyAPointHasNoReport)
{
    const OptimizationResultPoint invalid(QStringLiteral("a"), {}, {}, OptimizationPointStatus::invalid);
    const OptimizationResultPoint reasoned(QStringLiteral("b"), {}, {}, OptimizationPointStatus::invalid,
                                           QStringLiteral("short_ma 必须小于 long_ma"));
    const OptimizationResultPoint untested(QStringLiteral("c"), {}, {}, OptimizationPointStatus::untested);
    const OptimizationResultPoint unmeasured(QStringLiteral("d"), {}, {}, OptimizationPointStatus::tested);
    // A point's own reason goes before the general text for invalid points. A tested point without
    // any metrics reads the same as an untested one or no point at all.
    EXPECT_EQ(QuantBacktestPanel::missingReportText(&invalid), QStringLiteral("该参数组合无效，未生成回测报告"));
    EXPECT_EQ(QuantBacktestPanel::missingReportText(&reasoned), QStringLiteral("short_ma 必须小于 long_ma"));
    // The cast gives the null entry the same type as the two addresses, without which the list's
    // type could not be deduced.
    for (const OptimizationResultPoint *point : {&untested, &unmeasured, static_cast<const OptimizationResultPoint *>(nullptr)})
        EXPECT_EQ(QuantBacktestPanel::missingReportText(point), QStringLiteral("该参数组合尚未测试，暂无回测报告"));

    // A single sample has no chart on any tab.
    for (const QString &tab : QuantBacktestPanel::tabs) {
        // One sample gives no return between two values, so each tab shows the label in place of
        // bars.
        QuantBacktestChart chart({100.0}, tab);
        EXPECT_NE(chart.findChild<QLabel *>(QStringLiteral("quant-backtest-no-curve")), nullptr) << tab.toStdString();
        EXPECT_EQ(chart.findChild<QuantBacktestBars *>(), nullptr);
    }
}

} // namespace
} // namespace tavrin
