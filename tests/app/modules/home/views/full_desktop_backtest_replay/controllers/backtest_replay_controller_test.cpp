/*
 * Drives the replay controller through its public calls and checks the cursor, labels, logs,
 * fills, candles and markers it shows, with a virtual clock in place of real seconds. Data comes
 * in four ways: the built-in demo, an execution fed by progress reports and snapshots, a finished
 * cash result, and an engine's native replay. Each load replaces the shown data, and a seek then
 * picks the part of it up to the cursor. Expected values are fixed figures or a second computation
 * from the same input, such as a fresh aggregation or a fresh controller. Tests of work on the
 * shared thread pool either hold the pool, drain it, or wait for the controller's notification
 * before they compare. The last tests cover the two text and number conversions on their own.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller_parts.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"
#include "app/quant/presentation/replay/quant_replay_logs.h"
#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "candlegraph/utils/chart_study_bars.h"

#include "app/quant/presentation/replay/replay_cash_run.h"
#include "app/utils/date/time_zone_scope.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThreadPool>
#include <QTimeZone>

#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <limits>
#include <thread>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Sets just the four fields a fill needs to be accepted. The bar index stays unset, so such a fill
// is shown by its time unless the test assigns a bar afterwards.
ReplayOrderFill fillOf(const QString &id, qint64 timeMs, double price, double quantity)
{
    ReplayOrderFill fill;
    fill.id = id;
    fill.timeMs = timeMs;
    fill.price = price;
    fill.quantity = quantity;
    return fill;
}

// Takes a null-terminated literal whose top level is an object; the length is measured up to the
// terminator.
JsonObject parsed(const char *json)
{
    return Json::parse(QByteArrayView(json)).asObject();
}

class BacktestReplayControllerTest : public ::testing::Test {
protected:
    // Fixes the local zone at UTC+8, so expected dates do not depend on the machine: the demo's
    // first candle, at local midnight of 2025-11-01, is logged as 16:00 of the day before in UTC.
    test::TimeZoneScope zone{"Asia/Shanghai"};
    // Declared before the override that is built from it, so it exists first and is destroyed
    // last.
    VirtualClock clock;
    // While a test runs, time moves when the test calls advanceBy, which is what makes a check one
    // millisecond before a candle is due possible.
    Clock::Override useClock{clock};

    // Counts the controller's notifications.
    struct Counter {
        // The callback holds this object's address, so a Counter has to stay where it was made: a
        // copy would have its own count while the callback went on adding to the first one.
        explicit Counter(const BacktestReplayController &controller)
            : subscription(controller.subscribe([this] { ++count; }))
        {
        }
        // Stands before the subscription on purpose: members are set up in this order, so the
        // count is already zero when the callback is registered, and it is destroyed after the
        // subscription.
        int count = 0;
        Subscription subscription;
    };

    // The run description handed over with each load. Its id ties an execution, its progress
    // reports and its final result together; tests pass another id to play a different run.
    static JsonObject run(const char *runId = "run:1:1")
    {
        return JsonObject{{u"run_id"_s, runId},
                          {u"name"_s, "均线"},
                          {u"strategy"_s, JsonObject{{u"instrument"_s, "BTCUSDT"}, {u"parameters"_s, parsed(R"({"fast": "2"})")}}}};
    }

    // Unwraps replay.bars[i].bar into a plain list, which is the form the execution and engine
    // loads take, so that they can be fed the bars of a cash result.
    static std::vector<JsonObject> barsOf(const JsonObject &result)
    {
        std::vector<JsonObject> bars;
        for (const JsonValue &entry : result.value(u"replay").toObject().value(u"bars").toArray())
            bars.push_back(entry.asObject().value(u"bar").toObject());
        return bars;
    }
};

// Plays the 38 demo candles from the first to the last, which takes 37 moves, then restarts,
// checks logs and indicator candles at cursor 30, and ends with the state after clearing.
TEST_F(BacktestReplayControllerTest, DemoRunPlaysToItsEndAndRestarts)
{
    BacktestReplayController controller;
    EXPECT_EQ(controller.candleCount(), 38);
    EXPECT_EQ(controller.cursor(), 1);
    EXPECT_TRUE(controller.paused());
    EXPECT_EQ(controller.playLabel(), u"播放"_s);
    EXPECT_EQ(controller.speed(), u"1x"_s);
    EXPECT_EQ(controller.progress(), 0);
    EXPECT_EQ(controller.fills().front().label(), u"买入 10 · 3476.20"_s);
    Counter counter(controller);
    controller.play();
    // One millisecond short of the first candle's second, to show that the cursor waits the full
    // interval and does not move at once on play.
    clock.advanceBy(999ms);
    EXPECT_EQ(controller.cursor(), 1);
    clock.advanceBy(1ms);
    EXPECT_EQ(controller.cursor(), 2) << "one candle a second";
    // The label goes by the position here: at cursor 2 it reads 继续 although the replay is running,
    // whereas it was 播放 at cursor 1 and becomes 重播 at 38.
    EXPECT_EQ(controller.playLabel(), u"继续"_s);
    // Cursor 2 plus 36 more seconds gives 38, the last candle, where playback pauses by itself.
    clock.advanceBy(36s);
    EXPECT_EQ(controller.cursor(), 38);
    EXPECT_TRUE(controller.paused());
    EXPECT_EQ(controller.playLabel(), u"重播"_s);
    EXPECT_EQ(controller.advanceCount(), 37);
    // The 37 advances account for all but one of the notifications, so play and the automatic
    // pause at the end together add a single one.
    EXPECT_EQ(counter.count, 38);
    clock.advanceBy(5s);
    EXPECT_EQ(counter.count, 38) << "no timer after the end";
    // Playing from the last candle rewinds to cursor 1 before it runs, as there is nothing left to
    // advance to.
    controller.play();
    EXPECT_EQ(controller.cursor(), 1);
    EXPECT_FALSE(controller.paused());

    // The demo fill at cursor 30, between the bar entries of candles 29 and 30.
    controller.seek(29.0 / 37);
    const QuantReplayLogList log = controller.visibleLogs();
    // Thirty candles give 30 bar entries and the fill adds two, its order at index 29 and the
    // position change at 30. The 29 entries before them belong to candles 1 to 29, and candle 30's
    // own entry comes last.
    ASSERT_EQ(log.size(), 32u);
    EXPECT_EQ(log[29].id, u"demo-order:demo-gold-buy"_s);
    EXPECT_EQ(log[29].barIndex, 29);
    EXPECT_EQ(log[29].sequence, 85);
    EXPECT_EQ(log[30].message, u"示例 · GOLD（XAUUSD） · 0.0 → 10.0"_s);
    EXPECT_EQ(log[0].message, u"示例 · GOLD（XAUUSD） · 收盘 2700.0"_s);
    EXPECT_EQ(log[0].time, u"2025-10-31 16:00:00"_s) << "local midnight of the first candle, in UTC";

    // Indicators: the whole list prepared once, sliced at the cursor.
    const BacktestReplayController::CandleSpan prepared = controller.indicatorCandles();
    ASSERT_EQ(prepared.size(), 30u);
    // Kept as a bare address because it is just compared after the step: an equal address means
    // the candle was not made again.
    const KLineEntity *first = prepared.front().get();
    controller.step();
    ASSERT_EQ(controller.indicatorCandles().size(), 31u);
    EXPECT_EQ(controller.indicatorCandles().front().get(), first) << "a step slices the prepared list";
    EXPECT_EQ(controller.indicatorCandles()[30]->close, 3340);

    // Clearing drops candles and logs but keeps the strategy name and instrument. The accessors
    // below must still answer with no candle at the cursor, so they give placeholder texts and a
    // zero close.
    controller.clearResult();
    EXPECT_EQ(controller.candleCount(), 0);
    EXPECT_EQ(controller.strategyName(), u"黄金均线策略 · 示例回放"_s);
    EXPECT_EQ(controller.instrument(), u"GOLD（XAUUSD）"_s);
    EXPECT_TRUE(controller.visibleLogs().empty());
    EXPECT_EQ(controller.currentDate(), u"—"_s);
    EXPECT_EQ(controller.priceSummary(), u"暂无行情"_s);
    EXPECT_EQ(controller.currentCandle().close, 0);
}

// Covers the edges of the position and playback calls: fractions out of range, speeds, a step
// while playing and at the end, the stop hook, loss of focus, and the filter on fills.
TEST_F(BacktestReplayControllerTest, SeeksSpeedsStepsAndStops)
{
    BacktestReplayController controller;
    // A fraction is scaled to the 37 moves, rounded, and counted from 1: 0.5 gives 18.5, rounded
    // up to 19, hence cursor 20. Values below 0 land on the first candle and those above 1 on the
    // last. NaN and infinity also land on the last candle, and need care because every ordered
    // comparison with NaN is false.
    const std::vector<std::pair<double, int>> seeks = {
        {0.5, 20}, {1.0, 38}, {-3, 1}, {0.0, 1}, {7, 38}, {std::nan(""), 38}, {std::numeric_limits<double>::infinity(), 38}};
    for (const auto &[fraction, cursor] : seeks) {
        controller.seek(fraction);
        EXPECT_EQ(controller.cursor(), cursor) << fraction;
    }
    Counter counter(controller);
    controller.setSpeed(u"3x"_s);
    EXPECT_EQ(counter.count, 0) << "a speed outside the list";
    controller.seek(0);
    controller.play();
    // Changed while the replay runs, so the running timer has to take the new interval: one second
    // divided by 20 is 50 ms, and the next candle comes after exactly that.
    controller.setSpeed(u"20x"_s);
    EXPECT_EQ(controller.frameInterval(), 50ms);
    clock.advanceBy(50ms);
    EXPECT_EQ(controller.cursor(), 2);
    // Expected microseconds per speed. They fit four fifths of the frame interval with a ceiling
    // of 380 ms: at 20x that is 40 of 50 ms, while at 1x 800 ms would exceed the ceiling.
    const std::vector<std::pair<const char *, qint64>> reveals = {
        {"1x", 380000}, {"2x", 380000}, {"5x", 160000}, {"10x", 80000}, {"20x", 40000}};
    for (const auto &[speed, micros] : reveals) {
        controller.setSpeed(QString::fromLatin1(speed));
        EXPECT_EQ(controller.candleRevealDuration().count(), micros) << speed;
    }
    // The clock did not move during the loop over speeds, so the cursor is still 2 here and the
    // step makes it 3.
    controller.step();
    EXPECT_TRUE(controller.paused()) << "a step while playing pauses";
    EXPECT_EQ(controller.cursor(), 3);
    controller.seek(1);
    // The counter has been running since the first speed change, so the check below is made
    // relative to the count at this point.
    const int before = counter.count;
    controller.step();
    EXPECT_EQ(controller.cursor(), 38);
    EXPECT_EQ(counter.count, before + 1) << "a step at the end notifies without moving";

    // With the hook set, stop calls it and leaves the cursor at 38; with the hook cleared, the
    // same call rewinds to 1. So whoever sets the hook takes over the whole stop.
    int stops = 0;
    controller.externalStop = [&] { ++stops; };
    controller.stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(controller.cursor(), 38) << "the hook alone";
    // The hook refers to a local counter that is destroyed before the controller, as it was
    // declared later, so it is taken off as soon as it has been checked.
    controller.externalStop = nullptr;
    controller.stop();
    EXPECT_EQ(controller.cursor(), 1);

    controller.play();
    AppLifecycle::notify(AppLifecycleState::inactive);
    EXPECT_TRUE(controller.paused()) << "losing focus pauses";
    // Started again so that the second lifecycle state is tested by itself; without this the
    // replay would already be paused and the check would prove nothing.
    controller.play();
    AppLifecycle::notify(AppLifecycleState::hidden);
    EXPECT_TRUE(controller.paused());

    // One acceptable fill and three that each break one rule: a price of zero, a quantity that is
    // not a number, and an empty id. The constructor drops the three without an error.
    ReplayOrderFill good = fillOf(u"a"_s, 1, 10, 1);
    ReplayOrderFill free = fillOf(u"b"_s, 1, 0, 1);
    ReplayOrderFill odd = fillOf(u"c"_s, 1, 10, std::nan(""));
    ReplayOrderFill anonymous = fillOf(QString(), 1, 10, 1);
    const BacktestReplayController filtered(std::vector<ReplayOrderFill>{good, free, odd, anonymous});
    ASSERT_EQ(filtered.fills().size(), 1u);
    EXPECT_EQ(filtered.fills().front().id, u"a"_s);

    // Selecting a log entry moves the cursor to its bar, held within the candles: bar 0 gives
    // cursor 1 and bar 99 gives 38.
    controller.selectLog(QuantReplayLog{u"x"_s, {}, {}, {}, 0, 0, QuantReplayLogCategory::runtime, false});
    EXPECT_EQ(controller.cursor(), 1);
    controller.selectLog(QuantReplayLog{u"x"_s, {}, {}, {}, 99, 0, QuantReplayLogCategory::runtime, false});
    EXPECT_EQ(controller.cursor(), 38);
    EXPECT_EQ(toString(BacktestReplayPanel::overview), u"BacktestReplayPanel.overview"_s);
    EXPECT_EQ(backtestReplayPanelInfo(BacktestReplayPanel::positions).title, u"3D 回测图"_s);
}

// Follows one execution from its start through bar-by-bar reports to a failure. Progress reports
// move the cursor; snapshots bring the figures, and count when they belong to the bar the progress
// has reached.
TEST_F(BacktestReplayControllerTest, ExecutionFollowsProgressAndSnapshots)
{
    BacktestReplayController controller;
    controller.clearResult();
    const JsonObject result = replaytest::replayCashRun(300);
    const std::vector<JsonObject> bars = barsOf(result);
    controller.beginExecution();
    EXPECT_EQ(controller.executionStatus(), u"正在准备回测…"_s);
    // Caught by hand, not with a throw assertion, so that the message can be compared; the failure
    // line inside reports a load that wrongly succeeds. The execution stays open after the
    // refusal, since the next load works without a second beginExecution.
    try {
        controller.loadExecutionData(run(), {});
        ADD_FAILURE() << "an execution of no bars";
    } catch (const StateError &failure) {
        EXPECT_EQ(failure.message(), u"回测范围没有 K 线"_s);
    }
    controller.loadExecutionData(run(), bars);
    EXPECT_EQ(controller.executionTotalBars(), 300);
    EXPECT_EQ(controller.strategyName(), u"均线"_s);
    // Read after the load, so any difference below would come from the three blocked calls. They
    // have to be without effect, not merely leave the cursor where it was.
    const int revision = controller.revision();
    controller.play();
    controller.step();
    controller.seek(1);
    EXPECT_EQ(controller.cursor(), 1) << "blocked while executing";
    EXPECT_EQ(controller.revision(), revision);

    // Sends one report. A negative count would leave the bar count out of it, and the run id can
    // be changed to imitate a report from another run.
    const auto progress = [&](int sent, bool slot, const char *runId = "run:1:1") {
        JsonObject report{{u"run_id"_s, runId}, {u"slot_held"_s, slot}, {u"state"_s, "RUNNING"}};
        if (sent >= 0)
            report.insert(u"history_bars_sent"_s, sent);
        controller.updateExecutionProgress(report);
    };
    progress(6, true);
    EXPECT_EQ(controller.executionBars(), 6);
    EXPECT_EQ(controller.cursor(), 6);
    EXPECT_EQ(controller.executionStatus(), u"回测运行中 · RUNNING"_s);
    EXPECT_EQ(controller.executionLogs().back().message, u"回测运行中 · RUNNING · 6 / 300 根"_s);
    // Reports may arrive late or repeated: 3 after 6 leaves the count at 6.
    progress(3, true);
    EXPECT_EQ(controller.executionBars(), 6) << "progress never goes back";
    // 900 is cut to the 300 bars loaded. The slot being given up means the run has ended, which
    // switches the status from running to checking the result.
    progress(900, false);
    EXPECT_EQ(controller.executionBars(), 300);
    EXPECT_EQ(controller.executionStatus(), u"正在核验回测结果…"_s);
    // A report with another run id is dropped whole: neither its count nor its held slot brings
    // the running status back.
    progress(5, true, "run:2:2");
    EXPECT_EQ(controller.executionStatus(), u"正在核验回测结果…"_s) << "another run's report";
    EXPECT_DOUBLE_EQ(controller.progress(), 1.0);

    // Snapshots: only for the bar the progress reached, once per object.
    const auto snapshot = [&](int bar, const char *equity) {
        JsonObject map = result;
        map.insert(u"run_id"_s, "run:1:1");
        map.insert(u"bar_index"_s, bar);
        JsonObject performance = map.value(u"performance").toObject();
        performance.insert(u"final_equity"_s, equity);
        map.insert(u"performance"_s, performance);
        return std::make_shared<const JsonObject>(std::move(map));
    };
    Counter counter(controller);
    // The progress stands at bar 300, so a snapshot of bar 7 is not for the bar reached and is
    // passed over without a notification.
    controller.updateExecutionSnapshot(snapshot(7, "1"));
    EXPECT_EQ(counter.count, 0) << "a snapshot ahead of the progress";
    // Starting again resets the count of bars. Without it the reports from 1 onwards would be
    // ignored, since progress does not go back within an execution.
    controller.beginExecution();
    controller.loadExecutionData(run(), bars);
    for (int bar = 1; bar <= 300; ++bar) {
        // The report has to come before the snapshot of the same bar, or the snapshot would not
        // match the progress and would be dropped.
        progress(bar, true);
        // The temporary byte array lives until the end of this statement, so the pointer into it
        // is valid for the whole call.
        controller.updateExecutionSnapshot(snapshot(bar, QByteArray::number(1000 + bar).constData()));
    }
    // The live terrain keeps the latest 256 samples: of bars 1 to 300 the first 44 have been
    // pushed out, so it starts at bar 45.
    ASSERT_EQ(controller.liveTerrain().size(), 256u);
    EXPECT_EQ(controller.liveTerrain().front().barIndex, 45);
    EXPECT_EQ(controller.replayTerrainSamples().size(), 256u);
    EXPECT_TRUE(controller.hasExecutionSnapshot());
    const std::shared_ptr<const JsonObject> last = controller.executionSnapshot();
    const int notified = counter.count;
    controller.updateExecutionSnapshot(last);
    EXPECT_EQ(counter.count, notified) << "the same snapshot object twice";
    // The last snapshot's equity is 1000 + 300, which shows that the account comes from the
    // snapshot taken and not from the result it was copied from.
    EXPECT_EQ(controller.replayAccount()->value(u"equity"), JsonValue("1300"));
    EXPECT_FALSE(controller.fills().empty());

    // A failure ends the execution but leaves its log readable, with the failure as its last entry
    // marked as an error.
    controller.executionFailed(u"回测记录读取失败：boom"_s);
    EXPECT_FALSE(controller.executing());
    EXPECT_EQ(controller.executionFailure(), u"回测记录读取失败：boom"_s);
    EXPECT_TRUE(controller.executionLogs().back().error);
    EXPECT_EQ(controller.visibleLogs().size(), controller.executionLogs().size() + controller.resultLogs().size())
        << "after a failure every entry shows";
}

// Loads a finished result of 1000 bars and checks what the cursor selects from it: account, logs,
// fills, terrain, chart buckets and indicator candles. It ends with loads that fail and must leave
// the replay as it was.
TEST_F(BacktestReplayControllerTest, CashResultLoadsAtItsEndAndProjectsTheCursor)
{
    BacktestReplayController controller;
    controller.clearResult();
    const JsonObject result = replaytest::replayCashRun(1000);
    controller.beginExecution();
    controller.loadExecutionData(run(), barsOf(result));
    // Carries the same run id as the execution before it, which is why the execution's log entries
    // are kept in front of the result's own. The cursor goes to the last candle, unlike after an
    // engine replay.
    controller.loadCashResult(run(), result);
    EXPECT_EQ(controller.candleCount(), 1000);
    EXPECT_EQ(controller.cursor(), 1000);
    EXPECT_EQ(controller.playLabel(), u"重播"_s);
    EXPECT_EQ(controller.instrument(), u"BTCUSDT"_s);
    EXPECT_EQ(controller.resultLogs().front().title, u"准备回测"_s) << "the same run keeps its execution entries";
    EXPECT_EQ(controller.sourcePeriodMs(), 60000);

    // The book's figures at three cursors.
    const QuantReplayPerformance series = QuantReplayPerformance::cash(result);
    const std::vector<QuantReplayLog> log = quantReplayLogs(result);
    for (const int cursor : {1, 40, 1000}) {
        // The inverse of the controller's mapping: with 1000 candles there are 999 moves, so
        // (cursor - 1) / 999 leads back to exactly this cursor.
        controller.seek(double(cursor - 1) / 999);
        ASSERT_EQ(controller.cursor(), cursor);
        EXPECT_EQ(*controller.replayAccount(), series.at(cursor)->values) << cursor;
        EXPECT_EQ(controller.replayResultView()->data(), series.at(cursor)->result.data()) << cursor;
        for (const QuantReplayLog &entry : controller.visibleLogs())
            EXPECT_LE(entry.barIndex, cursor);
        size_t shown = 0;
        // Counts the reference entries up to the cursor. The two entries made while executing are
        // shown at every cursor, hence the 2 added below.
        for (const QuantReplayLog &entry : log)
            shown += entry.barIndex <= cursor ? 1 : 0;
        EXPECT_EQ(controller.visibleLogs().size(), shown + 2) << "with the two execution entries";
        // The bar index is read without a check, as the fills of a cash result carry one.
        for (const ReplayOrderFill &fill : controller.visibleFills())
            EXPECT_LE(*fill.barIndex, cursor);
    }
    const std::vector<ReplayTerrainSample> terrain = controller.replayTerrainSamples();
    ASSERT_FALSE(terrain.empty());
    // A window of 256 bars that ends at the cursor: 1000 - 255 = 745.
    EXPECT_EQ(terrain.front().barIndex, 745);
    EXPECT_EQ(terrain.back().barIndex, 1000);
    // Cursor 100 lies less than 255 bars in, so the window begins at bar 0, the point before the
    // first bar.
    controller.seek(99.0 / 999);
    EXPECT_EQ(controller.replayTerrainSamples().front().barIndex, 0);
    EXPECT_EQ(controller.replayTerrainSamples().back().barIndex, 100);
    // Windows moved on by a bar or two, and a far one, hold the series' own
    // equity; so does another result's terrain at the same cursor.
    const auto seriesTerrain = [](const QuantReplayPerformance &of, int cursor) {
        std::vector<std::pair<int, double>> rows;
        const auto [begin, end] = of.windowRange(std::max(0, cursor - 255), cursor);
        for (qsizetype i = begin; i < end; ++i)
            rows.emplace_back(of.barIndex(i), of.point(i).value(u"equity").toString().toDouble());
        return rows;
    };
    const auto shownTerrain = [&controller] {
        std::vector<std::pair<int, double>> rows;
        for (const ReplayTerrainSample &sample : controller.replayTerrainSamples())
            rows.emplace_back(sample.barIndex, sample.value);
        return rows;
    };
    // From 600 to 601 and 603 the windows overlap and most samples could be reused. The one at 900
    // starts at bar 645, beyond 603, and the one at 300 ends before that, so those two share
    // nothing with the window before them.
    for (const int cursor : {600, 601, 603, 900, 300}) {
        controller.seek(double(cursor - 1) / 999);
        EXPECT_EQ(shownTerrain(), seriesTerrain(series, cursor)) << cursor;
    }
    const JsonObject other = replaytest::replayCashRun(1000, true, 100);
    controller.clearResult();
    controller.loadCashResult(run(), other);
    controller.seek(299.0 / 999);
    // Makes sure the two results differ at this cursor; otherwise terrain left over from the first
    // one would pass the next check unnoticed.
    ASSERT_NE(seriesTerrain(QuantReplayPerformance::cash(other), 300), seriesTerrain(series, 300));
    EXPECT_EQ(shownTerrain(), seriesTerrain(QuantReplayPerformance::cash(other), 300));
    controller.clearResult();
    // Brings the first result back, since the fills, buckets and failing loads below are all
    // checked against it.
    controller.loadCashResult(run(), result);

    // Fills: ids per order and position, net profit of sells.
    const ReplayOrderFill &sell = controller.fills()[1];
    // An id is the order's id followed by the fill's position in the whole list, which is why the
    // second order's first fill ends in 1.
    EXPECT_EQ(controller.fills()[0].id, u"order:1:0"_s);
    EXPECT_EQ(sell.id, u"order:2:1"_s);
    EXPECT_EQ(sell.netPnl, u"3.79"_s) << "105.89 received for a cost of 102.1";
    // 3.79 divided by 102.1, kept as text with 34 significant digits, more than a double can hold.
    // A buy closes nothing and so has no net profit.
    EXPECT_EQ(sell.returnRatio, u"0.03712047012732615083251714005876592"_s);
    EXPECT_EQ(controller.fills()[0].netPnl, std::nullopt);
    EXPECT_EQ(sell.sideLabel, u"卖出平多"_s);

    // A 15-minute chart: buckets, marker times at their bucket's start.
    controller.setChartPeriod(u"900000"_s);
    controller.seek(1);
    // 1000 one-minute bars at 15 to a bucket make 66 whole buckets and one of 10 bars.
    EXPECT_EQ(controller.chartCandles().size(), 67u);
    // Cursor 17: the first bucket holds bars 1 to 15, the second so far just 16 and 17.
    controller.seek(16.0 / 999);
    ASSERT_EQ(controller.chartCandles().size(), 2u);
    EXPECT_EQ(controller.chartCandles()[1]->close, 106) << "the growing bucket holds bars 16 and 17";
    for (const ChartTradeMarker &marker : controller.tradeMarkers(true))
        EXPECT_EQ(marker.time % 900000, 0);
    // Held by shared pointers, so that the candles stay alive and their addresses cannot be given
    // to new ones while they are compared for identity.
    const std::shared_ptr<KLineEntity> firstBucket = controller.chartCandles()[0];
    const std::shared_ptr<KLineEntity> firstIndicator = controller.indicatorCandles()[0];
    controller.step();
    ASSERT_EQ(controller.indicatorCandles().size(), 2u);
    EXPECT_EQ(controller.indicatorCandles()[1]->close, 107) << "the growing bucket's indicator candle follows the cursor";
    EXPECT_EQ(controller.chartCandles()[0], firstBucket) << "a step refolds only the growing bucket";
    EXPECT_EQ(controller.indicatorCandles()[0], firstIndicator);
    // Cursor 18 plus 13 steps is 31, the first bar after two whole buckets of 15.
    for (int i = 0; i < 13; ++i)
        controller.step();
    ASSERT_EQ(controller.chartCandles().size(), 3u) << "bar 31 opens the third bucket";
    EXPECT_EQ(controller.chartCandles()[1]->close, controller.visibleCandles()[29]->close)
        << "the second bucket whole: bars 16 to 30";
    EXPECT_EQ(controller.indicatorCandles()[2]->close, controller.visibleCandles()[30]->close);
    // Back to cursor 18 from 31. The third bucket has to go, and the second has to be folded again
    // from bars 16 to 18, as it had been completed in between.
    controller.seek(17.0 / 999);
    ASSERT_EQ(controller.indicatorCandles().size(), 2u) << "a seek back shortens the prepared list";
    EXPECT_EQ(controller.indicatorCandles()[1]->close, controller.visibleCandles()[17]->close);
    // At the bars' own period nothing is folded, so the chart has one candle for each visible one.
    controller.setChartPeriod(u"60000"_s);
    EXPECT_EQ(controller.chartCandles().size(), controller.visibleCandles().size());
    controller.setChartPeriod(u"123"_s);
    EXPECT_EQ(controller.effectiveChartPeriodMs(), 60000) << "a key outside the menu";

    // A load that fails keeps the replay playable.
    JsonObject broken = result;
    JsonObject replay = broken.value(u"replay").toObject();
    JsonArray bars = replay.value(u"bars").toArray();
    JsonObject entry = bars.at(3).toObject();
    JsonObject bar = entry.value(u"bar").toObject();
    // Well-formed as a number but beyond the range of a double, so it fails when the candle is
    // read and not when the record is looked up.
    bar.insert(u"close"_s, "1e400");
    entry.insert(u"bar"_s, bar);
    bars.replace(3, entry);
    replay.insert(u"replay"_s, JsonValue());
    replay.insert(u"bars"_s, bars);
    broken.insert(u"replay"_s, replay);
    try {
        // Loaded under another run id, so a load that replaced parts of the state before failing
        // would show in the checks that follow.
        controller.loadCashResult(run("run:9:9"), broken);
        ADD_FAILURE() << "a close beyond a double";
    } catch (const FormatException &failure) {
        EXPECT_EQ(failure.message(), u"Invalid double: 1e400"_s);
    }
    EXPECT_EQ(controller.candleCount(), 1000);
    EXPECT_TRUE(controller.cashResult().has_value());
    // The cursor is still 18 after the failed load, so one second at 1x brings 19: position, speed
    // and timer have all survived.
    controller.play();
    clock.advanceBy(1s);
    EXPECT_EQ(controller.cursor(), 19);
    try {
        controller.loadCashResult(run(), JsonObject{{u"replay"_s, JsonObject{{u"bars"_s, JsonArray()}}}});
        ADD_FAILURE() << "no bars";
    } catch (const StateError &failure) {
        EXPECT_EQ(failure.message(), u"此次回测没有已提交的 K 线可供回放"_s);
    }
}

// Holds every thread of the shared pool until released, so that work
// queued on it meanwhile has not begun.
class ReplayIndexHeldPool {
public:
    // Returns once each thread of the pool is stuck on the gate. A blocked thread cannot take a
    // second task, so as many tasks as there are threads occupy them all. If a thread is still
    // busy with earlier work, this waits for that work to end.
    ReplayIndexHeldPool()
    {
        QThreadPool &pool = *QThreadPool::globalInstance();
        const int threads = pool.maxThreadCount();
        // A local may be captured by reference here because every task has added to it before the
        // loop below ends, and none touches it afterwards.
        std::atomic<int> started = 0;
        // Each task takes its own copy of the shared future, since the tasks go on waiting long
        // after the constructor has returned.
        std::shared_future<void> gate = release_.get_future().share();
        for (int i = 0; i < threads; ++i)
            pool.start([gate, &started] {
                ++started;
                gate.wait();
            });
        while (started.load() < threads)
            std::this_thread::yield();
    }
    // Opens the gate also when an assertion ends the test early; otherwise the pool's threads
    // would stay blocked for later tests.
    ~ReplayIndexHeldPool() { release(); }
    void release()
    {
        // Setting a promise twice throws, and the destructor runs after an explicit release, hence
        // the flag.
        if (!released_)
            release_.set_value();
        released_ = true;
    }

private:
    std::promise<void> release_;
    bool released_ = false;
};

// The chart at a longer period is folded from indexes the load has made on
// a worker, or, while that worker has not begun, by the chart itself: at
// every offered period and at cursors on, inside and at the end of a
// bucket, it is the visible candles aggregated afresh, whichever made the
// index, also when the list shown is newer than the one the worker last
// finished.
TEST_F(BacktestReplayControllerTest, TheChartAtALongerPeriodIsTheFreshAggregationWhoeverMadeItsIndex)
{
    // 3000 one-minute bars cover two days and two hours, so even buckets of many hours get
    // completed within the run.
    const JsonObject first = replaytest::replayCashRun(3000);
    // The same run over other prices.
    JsonObject second = first;
    JsonObject replay = second.value(u"replay"_s).toObject();
    JsonArray bars = replay.value(u"bars"_s).toArray();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        JsonObject entry = bars.at(i).toObject();
        JsonObject bar = entry.value(u"bar"_s).toObject();
        // The four prices of a bar are equal and differ from bar to bar: i = 6 gives 78 % 71 = 7,
        // so 307.25. Times and volumes stay as in the first run, so a chart made from the wrong
        // list shows in its prices.
        const QString price = QString::number(300 + (i * 13) % 71) + u".25"_s;
        for (const QString &key : {u"open"_s, u"high"_s, u"low"_s, u"close"_s})
            bar.insert(key, price);
        entry.insert(u"bar"_s, bar);
        bars.replace(i, entry);
    }
    replay.insert(u"bars"_s, bars);
    second.insert(u"replay"_s, replay);
    // Puts time, prices and volume into plain arrays, so that whole charts can be compared by
    // value and not by the identity of their candles.
    const auto chartRows = [](std::span<const std::shared_ptr<KLineEntity>> chart) {
        std::vector<std::array<double, 6>> rows;
        for (const std::shared_ptr<KLineEntity> &candle : chart)
            rows.push_back({double(candle->time), candle->open, candle->high, candle->low, candle->close, candle->vol});
        return rows;
    };
    // The reference chart: copies the candles visible now and aggregates them from nothing, with
    // no index involved.
    const auto freshRows = [](const BacktestReplayController &controller, qint64 period) {
        std::vector<KLineEntity> visible;
        for (const std::shared_ptr<KLineEntity> &candle : controller.visibleCandles())
            visible.push_back(KLineEntity::copy(*candle));
        std::vector<std::array<double, 6>> rows;
        for (const KLineEntity &candle : aggregateReplayChart(visible, period))
            rows.push_back({double(candle.time), candle.open, candle.high, candle.low, candle.close, candle.vol});
        return rows;
    };
    // Goes through the offered periods longer than the bars' own. An assertion that fails in here
    // leaves just this lambda, so the later phases still run.
    const auto everyPeriodAndCursor = [&](BacktestReplayController &controller, const char *phase) {
        int periods = 0;
        for (const auto &[key, label] : controller.chartPeriods()) {
            const qint64 period = key.toLongLong();
            if (period <= controller.sourcePeriodMs())
                continue;
            ++periods;
            controller.setChartPeriod(key);
            const int perBucket = int(period / controller.sourcePeriodMs());
            // For 15 bars to a bucket: the first bar, 8 in the middle, 15 at the end and 16 at the
            // start of the next, then a far cursor and the last. The minimum below keeps cursors
            // of very long periods within the 3000 bars.
            for (const int cursor : {1, perBucket / 2 + 1, perBucket, perBucket + 1, 1777, 3000}) {
                controller.seek(double(std::min(cursor, 3000) - 1) / 2999);
                ASSERT_EQ(controller.cursor(), std::min(cursor, 3000));
                EXPECT_EQ(chartRows(controller.chartCandles()), freshRows(controller, period))
                    << phase << ", " << label.toStdString() << ", cursor " << cursor;
            }
        }
        // Guards against an empty pass: were no longer period offered, the loop would check
        // nothing and still succeed.
        EXPECT_GE(periods, 3) << phase;
    };

    BacktestReplayController controller;
    controller.clearResult();
    {
        // The pool is held before the load, so the load's worker cannot begin and the chart has to
        // make its indexes itself. The end of this scope releases the pool.
        ReplayIndexHeldPool held;
        controller.loadCashResult(run(), first);
        everyPeriodAndCursor(controller, "before the worker began");
    }
    // Waits for the load's queued work, so that the same checks now run with the worker's indexes
    // available.
    QThreadPool::globalInstance()->waitForDone();
    everyPeriodAndCursor(controller, "the worker's indexes, the chart's own figures");

    // Back to the bars' own period before the load, so that no longer chart is asked for until the
    // worker has finished.
    controller.setChartPeriod(QString::number(controller.sourcePeriodMs()));
    controller.loadCashResult(run(), second);
    QThreadPool::globalInstance()->waitForDone();
    everyPeriodAndCursor(controller, "the worker's figures and indexes");

    // A newer list while the worker for it waits: nothing of the last
    // finished worker's list is shown.
    ReplayIndexHeldPool held;
    controller.setChartPeriod(QString::number(controller.sourcePeriodMs()));
    controller.loadCashResult(run(), first);
    everyPeriodAndCursor(controller, "a newer list than the worker's");
    // Has to come before the wait: with the gate closed the pool would never be done.
    held.release();
    QThreadPool::globalInstance()->waitForDone();
}

// A long result is read in parts side by side, its figures and log beside
// its bars: of several faults the load tells the one a single pass meets
// first, and the replay loaded before stays.
TEST_F(BacktestReplayControllerTest, ALongLoadTellsTheFaultASinglePassMeetsFirst)
{
    // A real run's thousand bars ten times over, read with their candles in
    // parts: a bar that is no map is told before any candle's fault, also
    // after one in its own part.
    JsonObject result = replaytest::replayCashRun(1000);
    {
        JsonObject replay = result.value(u"replay").toObject();
        const JsonArray once = replay.value(u"bars").toArray();
        JsonArray bars;
        for (int round = 0; round < 10; ++round) {
            for (const JsonValue &entry : once)
                bars.append(entry);
        }
        replay.insert(u"bars"_s, bars);
        result.insert(u"replay"_s, replay);
    }
    BacktestReplayController controller;
    // This load has to succeed, because its 10000 candles are what each failing load below must
    // leave in place.
    controller.loadCashResult(run(), result);
    ASSERT_EQ(controller.candleCount(), 10000);
    // Values taken out of the records are edited as separate objects, so every level has to be
    // inserted back into the one above for the change to count. The index is the position in the
    // list, counted from 0.
    const auto withBar = [](JsonObject &changed, int index, const std::function<void(JsonObject &)> &change) {
        JsonObject replay = changed.value(u"replay").toObject();
        JsonArray bars = replay.value(u"bars").toArray();
        JsonObject entry = bars.at(index).toObject();
        JsonObject bar = entry.value(u"bar").toObject();
        change(bar);
        entry.insert(u"bar"_s, bar);
        bars.replace(index, entry);
        replay.insert(u"bars"_s, bars);
        changed.insert(u"replay"_s, replay);
    };
    const auto close = [](const char *text) { return [text](JsonObject &bar) { bar.insert(u"close"_s, text); }; };
    // Replaces the whole entry by one whose bar is the number 5, a fault in the shape of the
    // record and not in one of its figures.
    const auto notAMap = [](JsonObject &changed, int index) {
        JsonObject replay = changed.value(u"replay").toObject();
        JsonArray bars = replay.value(u"bars").toArray();
        bars.replace(index, JsonObject{{u"bar"_s, 5}});
        replay.insert(u"bars"_s, bars);
        changed.insert(u"replay"_s, replay);
    };
    // The right amount in the wrong type: a JSON number where decimal text is asked for.
    const auto noInitialEquity = [](JsonObject &changed) {
        JsonObject performance = changed.value(u"performance").toObject();
        performance.insert(u"initial_equity"_s, 100000);
        changed.insert(u"performance"_s, performance);
    };
    const std::vector<std::pair<QString, std::function<void(JsonObject &)>>> cases = {
        {u"Invalid double: 1e400"_s,
         [&](JsonObject &r) {
             // The later bar is spoilt first, so the order of the edits cannot explain the
             // outcome. The fault at 2000 has to win because it comes earlier in the list, even if
             // the part holding 9000 is finished sooner.
             withBar(r, 9000, close("abc"));
             withBar(r, 2000, close("1e400"));
         }},
        {u"Invalid double: abc"_s, [&](JsonObject &r) { withBar(r, 9000, close("abc")); }},
        {u"replay bar must be a map"_s,
         [&](JsonObject &r) {
             // Three faults at once: the shape of a bar at 6000 is told before the bad close at
             // 1000 and before the performance figures.
             notAMap(r, 6000);
             withBar(r, 1000, close("abc"));
             noInitialEquity(r);
         }},
        {u"replay bar must be a map"_s,
         [&](JsonObject &r) {
             // The same precedence with the two faults closer together, where the bad close stands
             // 500 bars ahead of the entry that is no map.
             notAMap(r, 1500);
             withBar(r, 1000, close("abc"));
         }},
        {u"initial_equity must be decimal text"_s, [&](JsonObject &r) { noInitialEquity(r); }},
        {u"open_time must be text"_s, [&](JsonObject &r) { withBar(r, 7000, [](JsonObject &bar) { bar.remove(u"open_time"); }); }},
        {u"volume must be text"_s, [&](JsonObject &r) { withBar(r, 7000, [](JsonObject &bar) { bar.insert(u"volume"_s, 10); }); }},
        {u"Invalid date format: yesterday"_s,
         [&](JsonObject &r) { withBar(r, 7000, [](JsonObject &bar) { bar.insert(u"open_time"_s, "yesterday"); }); }},
        // A fill at its bar's close takes its time from the bar's record.
        {u"close_time must be text"_s,
         [&](JsonObject &r) {
             // The first fill is moved to its bar's close, so that its time depends on the bar's
             // close_time, which is then removed.
             JsonObject state = r.value(u"state").toObject();
             JsonArray fills = state.value(u"fills").toArray();
             JsonObject fill = fills.at(0).toObject();
             fill.insert(u"phase"_s, "close");
             fills.replace(0, fill);
             state.insert(u"fills"_s, fills);
             r.insert(u"state"_s, state);
             // A fill counts its bars from 1 and the list from 0, hence the subtraction.
             withBar(r, int(fill.value(u"bar_index").asNumber().toInt64().value_or(0)) - 1,
                     [](JsonObject &bar) { bar.remove(u"close_time"); });
         }},
    };
    for (const auto &[expected, change] : cases) {
        // Each case spoils a copy of its own, so that faults do not add up from one case to the
        // next.
        JsonObject broken = result;
        change(broken);
        try {
            controller.loadCashResult(run("run:9:9"), broken);
            ADD_FAILURE() << expected.toStdString() << ": loaded";
        } catch (const TavrinException &failure) {
            EXPECT_EQ(failure.message(), expected);
        }
        EXPECT_EQ(controller.candleCount(), 10000) << expected.toStdString();
    }
}

// Takes one controller through results of different run ids, hand-made fills, an engine that
// steers the playback, and a native replay.
TEST_F(BacktestReplayControllerTest, FillsAndLogsOfAnotherRunAndTheEngine)
{
    // An empty list of fills, as opposed to no argument, leaves out the demo's fill.
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    controller.clearResult();
    const JsonObject result = replaytest::replayCashRun(20);
    controller.beginExecution();
    controller.loadExecutionData(run(), barsOf(result));
    controller.loadCashResult(run("run:2:2"), result);
    EXPECT_NE(controller.resultLogs().front().title, u"准备回测"_s) << "another run's entries are dropped";

    // Hand-made cash fills: ratios and ids.
    JsonObject edited = result;
    JsonObject state = edited.value(u"state").toObject();
    // Three fills chosen for their profit figures: a buy, a sell with a cost, and a sell whose
    // allocated cost is zero.
    state.insert(u"fills"_s, Json::parse(QByteArrayView(R"([
        {"order_id": "o", "bar_index": 2, "side": "buy", "cash_flow": "-1000", "allocated_cost": "0", "price": "100", "quantity": "10", "fee": "1"},
        {"order_id": "o", "bar_index": 3, "side": "sell", "cash_flow": "1050.5", "allocated_cost": "1000", "price": "105", "quantity": "10", "fee": "1", "phase": "close"},
        {"order_id": "p", "bar_index": 4, "side": "sell", "cash_flow": "5", "allocated_cost": "0", "price": "5", "quantity": "1", "fee": "0"}])")));
    edited.insert(u"state"_s, state);
    controller.loadCashResult(run("run:2:2"), edited);
    ASSERT_EQ(controller.fills().size(), 3u);
    EXPECT_EQ(controller.fills()[0].id, u"o:0"_s);
    EXPECT_EQ(controller.fills()[1].id, u"o:1"_s);
    // Received less allocated cost: 1050.5 - 1000 = 50.5, and 50.5 / 1000 = 0.0505 for the ratio.
    EXPECT_EQ(controller.fills()[1].netPnl, u"50.5"_s);
    EXPECT_EQ(controller.fills()[1].returnRatio, u"0.0505"_s);
    // Bars last one minute from 00:00, so bar 3 runs from 00:02 to 00:03, and its close phase puts
    // the fill at the end of it.
    EXPECT_EQ(controller.fills()[1].timeMs, QDateTime::fromString(u"2024-01-01T00:03:00Z"_s, Qt::ISODate).toMSecsSinceEpoch())
        << "a close fill at its bar's close";
    EXPECT_EQ(controller.fills()[2].netPnl, u"5"_s);
    // A cost of zero allows no division, so the ratio is absent while the net profit of 5 is still
    // given.
    EXPECT_EQ(controller.fills()[2].returnRatio, std::nullopt);
    EXPECT_EQ(controller.summary()->fillsCounted, 3);
    // 2 / 19 is cursor 3 of 20. The fills on bars 2 and 3 are shown, the one on bar 4 is not yet.
    controller.seek(2.0 / 19);
    ASSERT_EQ(controller.tradeMarkers(false).size(), 2u);
    EXPECT_EQ(controller.tradeMarkers(false)[1].note, u"净盈亏 +50.50 USDT"_s);
    EXPECT_EQ(controller.tradeMarkers(false)[1].color, 0xFFD63E4Du);

    // The engine: hooks forwarded, fills off the bars skipped.
    int plays = 0;
    int steps = 0;
    QString speed;
    // From here an outside engine leads: the controller counts as playing without a call to play.
    controller.beginNativeExecution(barsOf(result), u"引擎"_s, u"run:3:3"_s, JsonObject{});
    controller.externalPlay = [&] { ++plays; };
    controller.externalStep = [&] { ++steps; };
    controller.externalSpeed = [&](const QString &text) { speed = text; };
    EXPECT_TRUE(controller.externalPlayback());
    EXPECT_FALSE(controller.paused());
    // These calls go to the hooks in place of the controller's own timer and cursor, and the speed
    // is handed over as the text chosen.
    controller.play();
    controller.step();
    controller.setSpeed(u"5x"_s);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(speed, u"5x"_s);
    BacktestReplayController::NativeReplay replay;
    replay.bars = barsOf(result);
    replay.runId = u"run:3:3"_s;
    // Both edges of a run of 20 bars and one beyond each, plus a fill with no bar. Bars count from
    // 1, so just 1 and 20 are kept; the others are dropped without an error.
    for (const std::optional<int> bar : {std::optional<int>(0), std::optional<int>(1), std::optional<int>(20),
                                         std::optional<int>(21), std::optional<int>()}) {
        ReplayOrderFill fill = fillOf(u"f"_s + QString::number(bar.value_or(-1)), 1, 10, 1);
        fill.barIndex = bar;
        replay.fills.push_back(fill);
    }
    controller.clearResult();
    controller.loadNativeReplay(replay);
    ASSERT_EQ(controller.fills().size(), 2u);
    EXPECT_EQ(controller.fills()[0].id, u"f1"_s);
    EXPECT_EQ(controller.fills()[1].id, u"f20"_s);
    EXPECT_EQ(controller.cursor(), 1) << "an engine replay starts at its first candle";
    EXPECT_FALSE(controller.externalPlayback());
    try {
        controller.loadNativeReplay(BacktestReplayController::NativeReplay{});
        ADD_FAILURE() << "no bars";
    } catch (const StateError &failure) {
        EXPECT_EQ(failure.message(), u"此次回测没有可回放的 K 线"_s);
    }
}

// Shows how a fill without a bar index is placed by its time, and from what the change in the
// price summary is reckoned.
TEST_F(BacktestReplayControllerTest, VisibilityOfFillsByTimeAndPriceSummary)
{
    BacktestReplayController demo;
    const qint64 fill = demo.fills().front().timeMs;
    // Cursor 30 shows the demo fill; cursor 29 below does not.
    demo.seek(29.0 / 37);
    EXPECT_EQ(demo.visibleFills().size(), 1u) << "candle 30 starts before the fill";
    demo.seek(28.0 / 37);
    EXPECT_TRUE(demo.visibleFills().empty());
    ReplayOrderFill exact = fillOf(u"exact"_s, 0, 10, 1);
    demo.seek(0);
    // Taken from the demo at its first candle. The second controller starts on the same candle, so
    // this time is exactly its cursor time.
    exact.timeMs = demo.currentTimeMs();
    ReplayOrderFill later = exact;
    later.id = u"later"_s;
    later.timeMs += 1;
    const BacktestReplayController timed(std::vector<ReplayOrderFill>{exact, later});
    // The limit includes the cursor's own time: a fill at that instant shows, one a millisecond
    // later does not.
    ASSERT_EQ(timed.visibleFills().size(), 1u);
    EXPECT_EQ(timed.visibleFills().front().id, u"exact"_s);
    EXPECT_GT(fill, 0);
    // The first candle has none before it, so its change is measured from its own open: 2700 -
    // 2691 = 9, which is 0.33% of 2691.
    EXPECT_EQ(demo.priceSummary(),
              u"时间：2025-11-01     收：2700.00     开：2691.00     高：2722.00     低：2672.00     涨跌：+9.00 (+0.33%)"_s);
    // From the second candle on, the change is measured from the close before: 2740 - 2700 = 40,
    // or 1.48% of 2700. Against its own open it would be 20.
    demo.seek(1.0 / 37);
    EXPECT_EQ(demo.priceSummary(),
              u"时间：2025-11-09     收：2740.00     开：2720.00     高：2767.00     低：2697.00     涨跌：+40.00 (+1.48%)"_s);
}

// The candles keep only the texts the studies would not be sent as they
// are written: every candle's study record is still its bar's texts, over
// canonical and other forms, repeated rows, a gap in time and one candle.
TEST_F(BacktestReplayControllerTest, CandlesSendTheirBarsOwnTextsToTheStudies)
{
    using Row = std::array<const char *, 5>;
    // Makes a bar at the given minute, with figures in the order open, high, low, close, volume.
    // Times are built in UTC explicitly, since the fixture's local zone is eight hours ahead.
    const auto barOf = [](int minute, const Row &figures) {
        const QDateTime open = QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(minute * 60);
        JsonObject bar{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"open_time"_s, open.toString(Qt::ISODate)},
                       {u"close_time"_s, open.addSecs(60).toString(Qt::ISODate)}};
        const char *names[] = {"open", "high", "low", "close", "volume"};
        for (size_t i = 0; i < figures.size(); ++i)
            bar.insert(QString::fromLatin1(names[i]), QString::fromLatin1(figures[i]));
        return bar;
    };
    // The first run is a single candle. In the second, minute 9 follows minute 2, and the forms
    // 1e2, +101 and 99.50000 are valid numbers not written in the plain way.
    std::vector<std::vector<std::pair<int, Row>>> runs = {
        {{0, {"100.25", "101.5", "99.75", "100.5", "12.5"}}},
        {{0, {"100.20", "101.0", "99", "100.5", "10"}},
         {1, {"100.20", "101.0", "99", "100.5", "10"}},
         {2, {"100.5", "101.5", "99.5", "100.5", "10"}},
         {9, {"1e2", "+101", "99.50000", "0.1", "0"}},
         {10, {"100.0", "101.0", "99.0", "100.0", "0.0"}},
         {11, {"100.0", "101.0", "99.0", "100.0", "0.0"}}},
    };
    // A long run, read in parts side by side into blocks of candles: runs
    // of kept and shared texts cross the parts' and the blocks' bounds.
    const Row cycle[] = {{"100.20", "101.0", "99", "100.5", "10"}, {"100.20", "101.0", "99", "100.5", "10"},
                         {"100.5", "101.5", "99.5", "100.5", "10"}, {"1e2", "+101", "99.50000", "0.1", "0"},
                         {"100.0", "101.0", "99.0", "100.0", "0.0"}};
    // Each row of the cycle lasts seven minutes: minute 8 takes row 1 and minute 21 row 3. The
    // first two rows are equal, so stretches of 14 identical bars alternate with changing ones.
    std::vector<std::pair<int, Row>> longRun;
    for (int minute = 0; minute < 20000; ++minute)
        longRun.emplace_back(minute, cycle[(minute / 7) % 5]);
    runs.push_back(std::move(longRun));
    // A candle kept past its list holds what it showed.
    std::shared_ptr<KLineEntity> kept;
    for (const auto &rows : runs) {
        BacktestReplayController controller(std::vector<ReplayOrderFill>{});
        BacktestReplayController::NativeReplay replay;
        std::vector<JsonObject> bars;
        for (const auto &[minute, figures] : rows)
            bars.push_back(barOf(minute, figures));
        replay.bars = ReplayBarList(bars);
        controller.loadNativeReplay(replay);
        // To the last candle, so that the visible candles are the whole run and can be matched
        // with the rows one by one.
        controller.seek(1);
        const BacktestReplayController::CandleSpan candles = controller.visibleCandles();
        ASSERT_EQ(candles.size(), rows.size());
        for (size_t c = 0; c < rows.size(); ++c) {
            const JsonObject record = ChartStudyBars::record(*candles[c]);
            EXPECT_EQ(record.value(u"time"_s), JsonValue(QString::number(candles[c]->time))) << c;
            const char *keys[] = {"open", "high", "low", "close", "volume"};
            for (size_t i = 0; i < 5; ++i) {
                const QString text = QString::fromLatin1(rows[c].second[i]);
                // The expected text is derived from the bar's own writing and not from the
                // candle's double, which could not tell 99.50000 from 99.5.
                EXPECT_EQ(record.value(QString::fromLatin1(keys[i])), JsonValue(ChartStudyBars::studyDecimal(text)))
                    << c << ' ' << keys[i];
            }
            EXPECT_EQ(candles[c]->open, replayDouble(QString::fromLatin1(rows[c].second[0]))) << c;
            EXPECT_EQ(candles[c]->vol, replayDouble(QString::fromLatin1(rows[c].second[4]))) << c;
        }
        // The prepared copy holds the same bars. A long run's is made on a
        // worker: the candles themselves are shown until it lands, which
        // the controller tells.
        BacktestReplayController::CandleSpan prepared = controller.indicatorCandles();
        if (candles.size() >= FinancialChartIndicatorData::asideFrom) {
            ASSERT_EQ(prepared.data(), candles.data());
            // Subscribed after the prepared candles were first asked for. Nothing else moves the
            // controller meanwhile, so the notification awaited is the one for the prepared list.
            const Counter heard(controller);
            ASSERT_TRUE(test::waitUntil([&] { return heard.count > 0; }, 60000));
            prepared = controller.indicatorCandles();
        }
        ASSERT_EQ(prepared.size(), candles.size());
        for (size_t c = 0; c < candles.size(); ++c) {
            // Equal records in different objects: the studies work on copies, so the candles shown
            // are not touched.
            ASSERT_NE(prepared[c], candles[c]) << c;
            ASSERT_EQ(ChartStudyBars::record(*prepared[c]), ChartStudyBars::record(*candles[c])) << c;
        }
        // The first run has one candle and is passed over, so this keeps the third candle of the
        // second run, beyond the life of its controller.
        if (!kept && candles.size() > 2)
            kept = candles[2];
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(ChartStudyBars::record(*kept).value(u"open"_s), JsonValue(u"100.5"_s));
}

// A cash result's records are read where they stand, straight into
// candles; an engine replay reads the same records through bar records
// first. Both show the same chart at every cursor and period.
TEST_F(BacktestReplayControllerTest, ACashResultShowsTheCandlesOfItsRecordsReadOneByOne)
{
    using Row = std::array<const char *, 5>;
    // Kept texts, texts shared with the bar before, texts sent as written,
    // and figures in another key order.
    const Row rows[] = {{"100.20", "101.0", "99", "100.5", "10"}, {"100.20", "101.0", "99", "100.5", "10"},
                        {"100.5", "101.5", "99.5", "100.5", "10"}, {"1e2", "+101", "99.50000", "0.1", "0"},
                        {"100.0", "101.0", "99.0", "100.0", "0.0"}, {"104", "104", "104", "104", "7.25"}};
    JsonObject result = replaytest::replayCashRun(1000);
    {
        JsonObject replay = result.value(u"replay").toObject();
        JsonArray bars = replay.value(u"bars").toArray();
        // Replaces the figures of every third bar and leaves the rest, so changed texts stand next
        // to the run's own.
        for (qsizetype i = 0; i < bars.size(); i += 3) {
            JsonObject entry = bars.at(i).toObject();
            const JsonObject old = entry.value(u"bar").toObject();
            const Row &row = rows[size_t(i / 3) % std::size(rows)];
            JsonObject bar;
            // Bars such as 3 and 9 get their figure keys first and in reverse, which puts them
            // ahead of the times. Figure f from the end is row[4 - f], so volume still receives
            // the volume.
            if (i % 2 == 1) {
                const char *names[] = {"volume", "close", "low", "high", "open"};
                for (size_t f = 0; f < 5; ++f)
                    bar.insert(QString::fromLatin1(names[f]), QString::fromLatin1(row[4 - f]));
            }
            // Copies the remaining members, and with them the old figures, which is why the new
            // figures are written once more just below.
            for (const JsonMember &member : old)
                bar.insert(member.key, member.value);
            const char *names[] = {"open", "high", "low", "close", "volume"};
            for (size_t f = 0; f < 5; ++f)
                bar.insert(QString::fromLatin1(names[f]), QString::fromLatin1(row[f]));
            entry.insert(u"bar"_s, bar);
            bars.replace(i, entry);
        }
        // The first bar's close sets the period when it lies past its open.
        JsonObject entry = bars.at(0).toObject();
        JsonObject bar = entry.value(u"bar").toObject();
        // The bars stand one minute apart, yet the period becomes 300000 ms, as the first bar now
        // closes five minutes after it opens.
        bar.insert(u"close_time"_s, "2024-01-01T00:05:00");
        entry.insert(u"bar"_s, bar);
        bars.replace(0, entry);
        replay.insert(u"bars"_s, bars);
        result.insert(u"replay"_s, replay);
    }
    BacktestReplayController cash;
    cash.loadCashResult(run(), result);
    BacktestReplayController engine(std::vector<ReplayOrderFill>{});
    BacktestReplayController::NativeReplay replay;
    replay.bars = ReplayBarList(barsOf(result));
    engine.loadNativeReplay(replay);
    // The engine path is the reference here; the period and the offered periods have to agree
    // before candles can be compared at the same cursor.
    ASSERT_EQ(cash.candleCount(), 1000);
    EXPECT_EQ(cash.sourcePeriodMs(), 300000);
    EXPECT_EQ(cash.sourcePeriodMs(), engine.sourcePeriodMs());
    EXPECT_EQ(cash.chartPeriods(), engine.chartPeriods());
    const auto same = [](BacktestReplayController::CandleSpan a, BacktestReplayController::CandleSpan b,
                         const std::string &where) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t c = 0; c < a.size(); ++c) {
            ASSERT_EQ(a[c]->time, b[c]->time) << where << ' ' << c;
            ASSERT_EQ(a[c]->open, b[c]->open) << where << ' ' << c;
            ASSERT_EQ(a[c]->high, b[c]->high) << where << ' ' << c;
            ASSERT_EQ(a[c]->low, b[c]->low) << where << ' ' << c;
            ASSERT_EQ(a[c]->close, b[c]->close) << where << ' ' << c;
            ASSERT_EQ(a[c]->vol, b[c]->vol) << where << ' ' << c;
            ASSERT_EQ(ChartStudyBars::record(*a[c]), ChartStudyBars::record(*b[c])) << where << ' ' << c;
        }
    };
    // The bars' own period, where nothing is folded, followed by a quarter of an hour and an hour.
    for (const char *period : {"300000", "900000", "3600000"}) {
        cash.setChartPeriod(QString::fromLatin1(period));
        engine.setChartPeriod(QString::fromLatin1(period));
        for (const int cursor : {1, 2, 17, 500, 999, 1000}) {
            const double fraction = double(cursor - 1) / 999;
            cash.seek(fraction);
            engine.seek(fraction);
            const std::string where = std::string(period) + " at " + std::to_string(cursor);
            ASSERT_EQ(cash.cursor(), cursor) << where;
            same(cash.visibleCandles(), engine.visibleCandles(), where);
            same(cash.chartCandles(), engine.chartCandles(), where + " (chart)");
            EXPECT_EQ(cash.currentDate(), engine.currentDate()) << where;
            EXPECT_EQ(cash.priceSummary(), engine.priceSummary()) << where;
        }
    }
}

// A long run's studies are prepared on a worker while the chart shows its
// candles: a load made meanwhile drops that work, and only the run shown
// is taken in, once, and told.
TEST_F(BacktestReplayControllerTest, ALongRunsStudiesLandOnlyForTheRunShown)
{
    // Flat candles with one price for the whole run, so a single close tells which run a candle
    // belongs to.
    const auto replayOf = [](int count, const QString &close) {
        const QDateTime first(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
        std::vector<JsonObject> bars;
        for (int i = 0; i < count; ++i) {
            const QDateTime open = first.addSecs(qint64(i) * 60);
            bars.push_back(JsonObject{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"open_time"_s, open.toString(Qt::ISODate)},
                                      {u"close_time"_s, open.addSecs(60).toString(Qt::ISODate)}, {u"open"_s, close},
                                      {u"high"_s, close}, {u"low"_s, close}, {u"close"_s, close}, {u"volume"_s, u"1.5"_s}});
        }
        BacktestReplayController::NativeReplay replay;
        replay.bars = ReplayBarList(bars);
        return replay;
    };
    // Above the length from which studies are prepared on a worker, so the preparation cannot
    // already be finished in the call that asks for it.
    const int count = int(FinancialChartIndicatorData::asideFrom) + 2000;
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    controller.loadNativeReplay(replayOf(count, u"100.5"_s));
    controller.seek(1);
    // Asking is what starts the work. Until it lands, the visible candles themselves are handed
    // out, recognised here by the same data pointer.
    ASSERT_EQ(controller.indicatorCandles().data(), controller.visibleCandles().data());
    // Arrives while the first run's work may still be under way. One more bar and another price
    // make leftovers of it visible in both the size and the close.
    controller.loadNativeReplay(replayOf(count + 1, u"200.25"_s));
    controller.seek(1);
    const BacktestReplayController::CandleSpan shown = controller.visibleCandles();
    ASSERT_EQ(controller.indicatorCandles().data(), shown.data());
    const Counter heard(controller);
    ASSERT_TRUE(test::waitUntil([&] { return heard.count > 0; }, 60000));
    const BacktestReplayController::CandleSpan prepared = controller.indicatorCandles();
    ASSERT_EQ(prepared.size(), shown.size());
    for (const size_t c : {size_t(0), shown.size() / 2, shown.size() - 1}) {
        EXPECT_NE(prepared[c], shown[c]) << c;
        EXPECT_EQ(ChartStudyBars::record(*prepared[c]), ChartStudyBars::record(*shown[c])) << c;
    }
    EXPECT_EQ(prepared.back()->close, 200.25);
    // Asked again, the prepared list stays.
    EXPECT_EQ(controller.indicatorCandles().data(), prepared.data());
}

// One-minute BTCUSDT bars from 2024-01-01 00:00 UTC, opening at 100 and
// closing at 100 + i % `cycle` plus `cents`; the high is the cycle's top.
std::vector<JsonObject> minuteBarsFromNewYear(int count, int cycle, const QString &cents, const QString &volume)
{
    const QDateTime first(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QString high = QString::number(100 + cycle);
    std::vector<JsonObject> bars;
    for (int i = 0; i < count; ++i) {
        const QDateTime open = first.addSecs(qint64(i) * 60);
        // With a cycle of 7 and cents of .5, bar 9 closes at 102.5. The highest close is 106.5,
        // which stays below the high of 107.
        const QString close = QString::number(100 + i % cycle) + cents;
        bars.push_back(JsonObject{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"open_time"_s, open.toString(Qt::ISODate)},
                                  {u"close_time"_s, open.addSecs(60).toString(Qt::ISODate)}, {u"open"_s, u"100"_s},
                                  {u"high"_s, high}, {u"low"_s, u"99"_s}, {u"close"_s, close}, {u"volume"_s, volume}});
    }
    return bars;
}

// The bars as a native replay, shown at a three-minute period.
void loadAtThreeMinutes(BacktestReplayController &controller, const std::vector<JsonObject> &bars)
{
    BacktestReplayController::NativeReplay replay;
    replay.bars = ReplayBarList(bars);
    controller.loadNativeReplay(replay);
    controller.setChartPeriod(u"180000"_s);
}

// At a longer period a long run's whole buckets are prepared once on a
// worker while the chart shows its buckets without values; each seek then
// prepares only the buckets it adds, the earlier ones kept as they were.
TEST_F(BacktestReplayControllerTest, ALongerPeriodsBucketsArePreparedOnceAndEachSeekAddsItsOwn)
{
    // Counted in buckets, not bars, so that the chart at the longer period is itself long enough
    // to be prepared on a worker.
    const int buckets = int(FinancialChartIndicatorData::asideFrom) + 100;
    const std::vector<JsonObject> bars = minuteBarsFromNewYear(3 * buckets, 7, u".5"_s, u"2"_s);
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    loadAtThreeMinutes(controller, bars);
    controller.seek(0.5);
    const size_t half = controller.chartCandles().size();
    // Half of the bars give about half of the buckets; the margin of two allows for rounding and
    // for an unfinished bucket.
    ASSERT_GT(half, size_t(buckets / 2 - 2));
    ASSERT_EQ(controller.indicatorCandles().data(), controller.chartCandles().data()) << "no values until they land";
    const Counter heard(controller);
    ASSERT_TRUE(test::waitUntil([&] { return heard.count > 0; }, 60000));
    // Asks for both lists anew at each call, so it compares what is shown at the present cursor
    // and not spans taken earlier.
    const auto samePrepared = [&](size_t c) {
        return ChartStudyBars::record(*controller.indicatorCandles()[c]) == ChartStudyBars::record(*controller.chartCandles()[c]);
    };
    BacktestReplayController::CandleSpan prepared = controller.indicatorCandles();
    ASSERT_EQ(prepared.size(), half);
    for (const size_t c : {size_t(0), half / 2, half - 1}) {
        EXPECT_NE(prepared[c], controller.chartCandles()[c]) << c;
        EXPECT_TRUE(samePrepared(c)) << c;
    }
    // A shared pointer from the middle of the prepared list. Finding the same object there after
    // further moves shows that it was not prepared again.
    const std::shared_ptr<KLineEntity> early = prepared[half / 2];
    // A step into the growing bucket and a seek on: the earlier buckets stay
    // the very candles prepared, the growing one is the cursor's.
    controller.step();
    controller.seek(0.75);
    const BacktestReplayController::CandleSpan later = controller.indicatorCandles();
    ASSERT_EQ(later.size(), controller.chartCandles().size());
    EXPECT_EQ(later[half / 2], early);
    // The last bucket belongs to the cursor and may be unfinished, so its prepared copy has to
    // follow the chart's rather than the whole bucket made ahead.
    EXPECT_TRUE(samePrepared(later.size() - 1));
    EXPECT_EQ(later.back()->close, controller.currentCandle().close);
}

// A long run's whole buckets at a longer period are prepared once on a
// worker; the chart shows them without values until they land. After that
// every seek, far on, back or on again, and every step shows at once the
// prepared buckets and its own growing one.
TEST_F(BacktestReplayControllerTest, AFarSeekAtALongerPeriodShowsThePreparedBucketsAtOnce)
{
    const int buckets = 2 * int(FinancialChartIndicatorData::asideFrom) + 400;
    const std::vector<JsonObject> bars = minuteBarsFromNewYear(3 * buckets, 11, u".25"_s, u"3"_s);
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    loadAtThreeMinutes(controller, bars);
    // While the prepared list is missing, both calls hand out the same data; different pointers
    // mean that the values have landed.
    const auto withValues = [&] { return controller.indicatorCandles().data() != controller.chartCandles().data(); };
    // Looks at the first, the middle, the last but one and the last bucket: three that were
    // prepared ahead and the growing one. It relies on at least two buckets being shown, or the
    // last but one would wrap around.
    const auto preparedAsShown = [&] {
        const BacktestReplayController::CandleSpan prepared = controller.indicatorCandles();
        const BacktestReplayController::CandleSpan chart = controller.chartCandles();
        if (prepared.size() != chart.size() || chart.empty())
            return false;
        for (const size_t c : {size_t(0), chart.size() / 2, chart.size() - 2, chart.size() - 1})
            if (prepared[c] == chart[c] || ChartStudyBars::record(*prepared[c]) != ChartStudyBars::record(*chart[c]))
                return false;
        return prepared.back()->close == controller.currentCandle().close;
    };
    controller.seek(0.1);
    EXPECT_FALSE(withValues()) << "the whole buckets are on their way";
    ASSERT_TRUE(test::waitUntil(withValues, 60000)) << "the period's whole buckets land";
    ASSERT_TRUE(preparedAsShown());
    // Bucket 100 is already on show at a tenth of the run, so it can be traced through each
    // position that follows.
    const std::shared_ptr<KLineEntity> early = controller.indicatorCandles()[100];

    // 0.1 -> 1: about 18,000 buckets on; back to 0.5, on to 1 again, and
    // into a bucket's middle.
    for (const double to : {1.0, 0.5, 1.0, 0.9}) {
        // No wait follows the seek: the check right after it fails if the move has to prepare
        // buckets on a worker first.
        controller.seek(to);
        EXPECT_TRUE(preparedAsShown()) << to;
        EXPECT_EQ(controller.indicatorCandles()[100], early) << "the very bucket prepared, at " << to;
    }
    // The last seek went to 0.9, not to the end, so this step really moves the cursor.
    controller.step();
    EXPECT_TRUE(preparedAsShown());
}

// The chart's markers are made once and picked at each cursor: after any
// path of seeks, periods, schemes and loads they are those a controller
// brought straight to the same state makes.
TEST_F(BacktestReplayControllerTest, MarkersAfterSeeksPeriodsSchemesAndLoadsAreThoseOfAFreshController)
{
    const JsonObject result = replaytest::replayCashRun(1000);
    JsonObject edited = result;
    JsonObject state = edited.value(u"state").toObject();
    state.insert(u"fills"_s, Json::parse(QByteArrayView(R"([
        {"order_id": "o", "bar_index": 2, "side": "buy", "cash_flow": "-1000", "allocated_cost": "0", "price": "100", "quantity": "10", "fee": "1"},
        {"order_id": "o", "bar_index": 300, "side": "sell", "cash_flow": "1050.5", "allocated_cost": "1000", "price": "105", "quantity": "10", "fee": "1", "phase": "close"}])")));
    edited.insert(u"state"_s, state);
    struct Step {
        const JsonObject *loaded;
        double seek;
        const char16_t *period;
        bool dark;
    };
    const Step steps[] = {{&result, 1, u"60000", true},      {&result, 0.3, u"60000", true},
                          {&result, 0.7, u"60000", true},    {&result, 0.5, u"900000", true},
                          {&result, 0.5, u"900000", false},  {&result, 0.1, u"60000", false},
                          {&edited, 0.1, u"60000", false},   {&edited, 1, u"60000", false},
                          {&result, 1, u"60000", false}};
    BacktestReplayController kept(std::vector<ReplayOrderFill>{});
    // The long-lived controller loads just when the result changes, three times over the nine
    // steps, so that markers kept from earlier steps are put to use.
    const JsonObject *keptLoad = nullptr;
    for (const Step &step : steps) {
        if (keptLoad != step.loaded) {
            kept.loadCashResult(run(), *step.loaded);
            keptLoad = step.loaded;
        }
        kept.setChartPeriod(QString::fromUtf16(step.period));
        kept.seek(step.seek);
        // Made anew at each step and brought straight to the state, so it has nothing left over
        // that could repeat a mistake of the other one.
        BacktestReplayController fresh(std::vector<ReplayOrderFill>{});
        fresh.loadCashResult(run(), *step.loaded);
        fresh.setChartPeriod(QString::fromUtf16(step.period));
        fresh.seek(step.seek);
        const std::vector<ChartTradeMarker> markers = kept.tradeMarkers(step.dark);
        EXPECT_FALSE(markers.empty()) << step.seek;
        // One marker for each visible fill, also at a longer period where several fills may share
        // a bucket.
        EXPECT_EQ(markers.size(), fresh.visibleFills().size()) << step.seek;
        EXPECT_TRUE(markers == fresh.tradeMarkers(step.dark))
            << step.seek << ' ' << QString::fromUtf16(step.period).toStdString() << ' ' << step.dark;
    }
}

// Worded markers are those made, each passed through the wording; a fill
// is worded once per key and scheme, however the replay moves.
TEST_F(BacktestReplayControllerTest, WordedMarkersWordEachFillOncePerKeyAndScheme)
{
    JsonObject result = replaytest::replayCashRun(1000);
    JsonObject state = result.value(u"state").toObject();
    state.insert(u"fills"_s, Json::parse(QByteArrayView(R"([
        {"order_id": "o", "bar_index": 2, "side": "buy", "cash_flow": "-1000", "allocated_cost": "0", "price": "100", "quantity": "10", "fee": "1"},
        {"order_id": "o", "bar_index": 300, "side": "sell", "cash_flow": "1050.5", "allocated_cost": "1000", "price": "105", "quantity": "10", "fee": "1", "phase": "close"}])")));
    result.insert(u"state"_s, state);
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    controller.loadCashResult(run(), result);
    int worded = 0;
    QString key;
    // Reads the key by reference, so the loop must set it before it asks for the markers. The
    // count rises once for each marker worded.
    const auto word = [&](ChartTradeMarker &marker) {
        ++worded;
        marker.title += u" | "_s + key;
    };
    struct Step {
        double seek;
        bool dark;
        const char16_t *key;
        int newlyWorded;
    };
    // Cursor 101 shows the fill on bar 2 and the last cursor both. Moving back and on words
    // nothing new. Returning to the dark scheme words again although key b was used with it
    // before, so what is kept belongs to the latest key and scheme, and a change of either starts
    // over.
    const Step steps[] = {{1, true, u"a", 2},   {0.1, true, u"a", 0}, {1, true, u"a", 0},
                          {1, true, u"b", 2},   {0.1, false, u"b", 1}, {1, false, u"b", 1},
                          {0.1, true, u"b", 1}, {1, true, u"a", 2}};
    for (const Step &step : steps) {
        key = QString::fromUtf16(step.key);
        SCOPED_TRACE(testing::Message() << step.seek << ' ' << step.dark << ' ' << key.toStdString());
        controller.seek(step.seek);
        worded = 0;
        const std::vector<ChartTradeMarker> shown = controller.tradeMarkers(step.dark, {.key = key, .word = word});
        EXPECT_EQ(worded, step.newlyWorded);
        // Asked for without wording and worded by hand here. This call runs between the steps, and
        // the zero counts show that it does not discard the worded markers.
        std::vector<ChartTradeMarker> expected = controller.tradeMarkers(step.dark);
        ASSERT_FALSE(expected.empty());
        for (ChartTradeMarker &marker : expected)
            marker.title += u" | "_s + key;
        EXPECT_TRUE(shown == expected);
    }
}

// Asked for its worded markers with a wording for workers, the controller
// makes and words every fill's marker ahead on workers: a later seek takes
// them as they are made, wording none on the UI thread, and they read as
// those made and worded there. Another scheme makes them ahead again.
TEST_F(BacktestReplayControllerTest, MarkersMadeAheadAreTakenBySeeksAsIfMadeThere)
{
    const JsonObject result = replaytest::replayCashRun(3000);
    BacktestReplayController::NativeReplay replay;
    replay.bars = barsOf(result);
    replay.runId = u"run:5:5"_s;
    // More fills than one worker's share.
    for (int bar = 1; bar <= 3000; ++bar) {
        // One fill on each bar. The time is left at zero because the bar index places them; price,
        // quantity, side and profit vary so that neighbouring markers differ.
        ReplayOrderFill fill = fillOf(u"f"_s + QString::number(bar), 0, 100 + bar % 7, 1 + bar % 3);
        fill.barIndex = bar;
        fill.isBuy = bar % 2 == 0;
        if (bar % 5 == 0)
            fill.netPnl = u"2.5"_s;
        replay.fills.push_back(fill);
    }
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    controller.loadNativeReplay(replay);
    ASSERT_EQ(controller.fills().size(), 3000u);
    const auto word = [](ChartTradeMarker &marker) { marker.title += u" | w"_s; };
    // A plain integer is enough for the wording on the test's own thread; the workers' count is
    // atomic because several of them may add at once.
    int onUi = 0;
    std::atomic<int> onWorkers = 0;
    const BacktestReplayController::MarkerWording wording{
        .key = u"w"_s,
        .word = [&](ChartTradeMarker &marker) {
            ++onUi;
            word(marker);
        },
        .wordOnWorker = [&onWorkers, word] {
            return [&onWorkers, word](ChartTradeMarker &marker) {
                ++onWorkers;
                word(marker);
            };
        }};
    BacktestReplayController::MarkerPrefix lastPrefix;
    bool lastDark = true;
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        // Cursor 31 of 3000, so few fills are on show while the remaining ones are still to be
        // made ahead.
        controller.seek(0.01);
        onWorkers = 0;
        ASSERT_FALSE(controller.tradeMarkers(dark, wording).empty());
        QThreadPool::globalInstance()->waitForDone();
        // All 3000 were worded on workers, although the read asked for no more than the visible
        // ones.
        EXPECT_EQ(onWorkers.load(), 3000);
        // Set back after the first read, which may have worded the visible fills itself before any
        // worker had finished.
        onUi = 0;
        for (const double to : {1.0, 0.4, 0.7}) {
            SCOPED_TRACE(to);
            controller.seek(to);
            const std::vector<ChartTradeMarker> shown = controller.tradeMarkers(dark, wording);
            EXPECT_EQ(onUi, 0);
            std::vector<ChartTradeMarker> expected = controller.tradeMarkers(dark);
            ASSERT_FALSE(expected.empty());
            for (ChartTradeMarker &marker : expected)
                word(marker);
            EXPECT_TRUE(shown == expected);
            // All made, the seeks hand one list of them all as far as the
            // fills shown.
            const BacktestReplayController::MarkerPrefix prefix = controller.tradeMarkerPrefix(dark, wording);
            ASSERT_TRUE(prefix.list);
            EXPECT_EQ(prefix.list->size(), 3000u);
            // The list holds all the markers, and the count says how many of them are visible, so
            // a seek changes the count and not the list.
            ASSERT_EQ(prefix.count, expected.size());
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), prefix.list->begin()));
            // Remembers the first list of each scheme; the comparison below is then between reads
            // of the same scheme at different cursors.
            if (!lastPrefix.list || lastDark != dark)
                lastPrefix = prefix;
            EXPECT_EQ(prefix.list, lastPrefix.list) << "the same list at another count";
            lastDark = dark;
        }
    }
}

// A strategy's Python markers show from their bar on; one whose price is no
// number fails the markers while it is shown, one whose stamp is no instant
// at every cursor.
TEST_F(BacktestReplayControllerTest, PythonMarkersShowFromTheirBarAndFailWhileABadOneIsShown)
{
    const JsonObject result = replaytest::replayCashRun(20);
    BacktestReplayController::NativeReplay replay;
    replay.bars = ReplayBarList(barsOf(result));
    replay.runId = u"run:4:4"_s;
    // Bars last one minute from 00:00, so the stamp 00:02 belongs to the bar that closes then, the
    // second, and 00:05 to the fifth. The second marker has a valid time but an unreadable price.
    replay.pythonPlot = parsed(R"({"markers": [
        {"marker_id": "a", "timestamp": "2024-01-01T00:02:00Z", "price": "101.5", "label": "入场"},
        {"marker_id": "b", "timestamp": "2024-01-01T00:05:00Z", "price": "x1", "label": "离场"}]})");
    BacktestReplayController controller(std::vector<ReplayOrderFill>{});
    controller.loadNativeReplay(replay);
    // Returns the error's message, or an empty string when the markers could be read.
    const auto failure = [&](bool dark) -> QString {
        try {
            controller.tradeMarkers(dark);
        } catch (const FormatException &error) {
            return error.message();
        }
        return {};
    };
    const auto at = [&](int cursor) { controller.seek(double(cursor - 1) / 19); };
    at(1);
    EXPECT_TRUE(controller.tradeMarkers(true).empty());
    // Cursor 4 is the last before the bad marker and is read in the light scheme, so the way back
    // to 2 also checks that the dark colour returns.
    for (const int cursor : {2, 4, 2}) {
        at(cursor);
        const std::vector<ChartTradeMarker> markers = controller.tradeMarkers(cursor != 4);
        ASSERT_EQ(markers.size(), 1u) << cursor;
        EXPECT_EQ(markers[0].id, u"python:a"_s);
        EXPECT_EQ(markers[0].time, controller.visibleCandles()[1]->time) << "drawn on the bar before its stamp";
        EXPECT_EQ(markers[0].price, 101.5);
        EXPECT_EQ(markers[0].title, u"入场"_s);
        EXPECT_EQ(markers[0].color, cursor != 4 ? 0xFF14A9FFu : 0xFF087FC4u);
    }
    at(5);
    EXPECT_EQ(failure(true), u"Invalid double: x1"_s);
    // Asked twice because an error must not be remembered as an empty list: the second read has to
    // fail as the first did.
    EXPECT_EQ(failure(true), u"Invalid double: x1"_s) << "every read while it is shown";
    // Back before the fifth bar the bad marker is out of view, and the good one is readable again
    // without a new load.
    at(3);
    EXPECT_EQ(controller.tradeMarkers(true).size(), 1u);

    // A stamp that cannot be read gives no bar from which the marker would show, so no cursor can
    // leave it out and even the first one fails.
    replay.pythonPlot = parsed(R"({"markers": [
        {"marker_id": "a", "timestamp": "2024-01-01T00:02:00Z", "price": "101.5", "label": "入场"},
        {"marker_id": "c", "timestamp": "yesterday", "price": "1", "label": "?"}]})");
    controller.loadNativeReplay(replay);
    for (const int cursor : {1, 20}) {
        at(cursor);
        EXPECT_EQ(failure(false), u"Invalid date format: yesterday"_s) << cursor;
    }
}

TEST(ReplayDouble, ReadsDecimalTextsAndRefusesTheRest)
{
    for (const auto &[text, value] : std::vector<std::pair<const char *, double>>{
             {"1.5", 1.5}, {"+2", 2}, {"-3e2", -300}, {"0.000001", 1e-6}, {"3476.20", 3476.2}})
        EXPECT_EQ(replayDouble(QString::fromLatin1(text)), value) << text;
    // Refused are empty and other text, a value beyond a double, the names of special values, a
    // leading blank, a decimal comma, hexadecimal and a doubled sign. No part of a text is read on
    // its own.
    for (const char *text : {"", "abc", "1e400", "nan", "inf", " 1", "1,5", "0x10", "--1"})
        EXPECT_THROW(replayDouble(QString::fromLatin1(text)), FormatException) << text;
    EXPECT_THROW(replayDouble(u"１"_s), FormatException) << "a full-width digit";
}

} // namespace
} // namespace tavrin

// The cash runs of the replay model's tests, made by the real cash book.
#include "app/quant/presentation/replay/replay_cash_run.cpp"

namespace tavrin {
namespace {

// A price with two places rounds its shortest text half up, as written:
// plain texts digit by digit, those with an exponent through the decimal.
TEST(ReplayFixed2Test, RoundsTheShortestTextHalfUpToTwoPlaces)
{
    // 2.675 and 1.005 lie just below their text as doubles, so rounding the binary value would
    // give 2.67 and 1.00; rounding the shortest text gives 2.68 and 1.01. Halves move away from
    // zero, as in -0.005 to -0.01, and a result of zero loses its minus, as with -0.004. 99.995
    // carries over into 100.00.
    const std::pair<double, const char16_t *> cases[] = {
        {0, u"0.00"},          {-0.0, u"0.00"},        {5, u"5.00"},         {0.5, u"0.50"},
        {2.675, u"2.68"},      {2.674, u"2.67"},       {1.005, u"1.01"},     {0.005, u"0.01"},
        {-0.004, u"0.00"},     {-0.005, u"-0.01"},     {-1.5, u"-1.50"},     {99.995, u"100.00"},
        {9.999, u"10.00"},     {0.1 + 0.2, u"0.30"},   {3476.2, u"3476.20"}, {123456789.125, u"123456789.13"},
        {1e-7, u"0.00"},       {-6e-3, u"-0.01"},      {1e16, u"10000000000000000.00"},
        {1.5e20, u"150000000000000000000.00"},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(replayFixed2(value), QString::fromUtf16(expected));
    }
    // A value without digits to round is passed on by name and raises no error.
    EXPECT_EQ(replayFixed2(std::numeric_limits<double>::infinity()), u"inf"_s);
}

} // namespace
} // namespace tavrin
