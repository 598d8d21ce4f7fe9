/*
 * Tests how a project's playback follows its backtest runs: loading a stored report, showing a
 * live play bar by bar, and choosing what each panel shows. Runs go through a real application
 * service, a results controller lists them, and the playback watches that controller and drives
 * the replay. Most fixtures share one service per suite, so tests keep apart by project id. Where
 * timing counts, a mixed clock is put in place before the controllers are made, and a play started
 * in a test must be finished before the test ends.
 */
#include "app/quant/ziv/playback/ziv_project_playback.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/ziv/playback/ziv_live_playback.h"
#include "app/quant/ziv/playback/ziv_playback_panel_choice.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_engine_runs.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/quant/ziv/ziv_playback_data.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/quant/ziv/ziv_run_failure_text.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The open instant of the flat bar opening `minute` minutes into 2024.
QString openNs(int minute)
{
    // The nine zeros are added as text, turning seconds into nanoseconds without a multiplication:
    // minute 3 gives 1704067380000000000.
    return QString::number((qint64(1704067200) + qint64(minute) * 60)) + u"000000000"_s;
}

// A played run's input: one stream of the bars, the run starting at the
// bar opening at startMinute with `warmup` bars before it and ending at
// the open of endMinute.
JsonObject liveInput(const std::vector<test::FlatBar> &bars, int startMinute, int warmup, int endMinute)
{
    return zivRunInput(JsonObject{{u"id"_s, u"main"_s},
                                  {u"csv"_s, test::flatBarsCsv(bars)},
                                  {u"start_ns"_s, openNs(startMinute)},
                                  {u"end_ns"_s, openNs(endMinute)},
                                  {u"warmup_bars"_s, QString::number(warmup)}});
}

std::vector<test::FlatBar> flatBars(int count)
{
    std::vector<test::FlatBar> bars;
    // Row, opening minute and price go together: bar i opens at minute i with the price 100 + i. A
    // window's first close therefore tells which row it starts at.
    for (int i = 0; i < count; ++i)
        bars.push_back({i, QString::number(100 + i)});
    return bars;
}

QString failureOf(const std::function<void()> &work)
{
    // An empty result means that nothing was thrown, so comparing with an expected text also
    // catches a missing failure.
    try {
        work();
    } catch (const std::exception &error) {
        return exceptionText(error);
    }
    return {};
}

TEST(ZivLivePlaybackTest, TheWindowRunsFromTheFirstWarmUpBarToTheEnd)
{
    struct Case {
        int start, warmup, end;
        qsizetype firstRow, count;
    };
    // Five warm-up bars before the 3rd bar clamp at the 1st; the end is
    // exclusive of the bar opening at it.
    for (const Case &c : {Case{2, 5, 6, 0, 6}, Case{3, 1, 8, 2, 6}, Case{0, 0, 100, 0, 8}}) {
        const ZivLivePlayback live(liveInput(flatBars(8), c.start, c.warmup, c.end));
        EXPECT_EQ(live.firstRow(), c.firstRow) << c.start;
        ASSERT_EQ(qsizetype(live.bars().size()), c.count) << c.start;
        EXPECT_EQ(live.bars().front().value(u"close"), JsonValue(QString::number(100 + c.firstRow)));
        EXPECT_EQ(live.bars().front().value(u"instrument_id"), JsonValue(u"BTCUSDT"_s));
    }
    // Three inputs that cannot be cut: a start after the last bar leaves nothing, a missing stream
    // list has no first element, and a start that is not a plain integer does not parse.
    EXPECT_EQ(failureOf([] { ZivLivePlayback(liveInput(flatBars(4), 9, 0, 20)); }), u"Bad state: 冻结行情范围为空"_s);
    EXPECT_EQ(failureOf([] { ZivLivePlayback(JsonObject{{u"csv"_s, u"x"_s}}); }), u"Bad state: No element"_s);
    JsonObject odd = liveInput(flatBars(4), 0, 0, 4);
    // This is a copy, so the changed stream has to be put back into a new array for the input to
    // change.
    JsonObject stream = odd.value(u"streams").toArray().at(0).toObject();
    stream.insert(u"start_ns"_s, u"1.5e9"_s);
    odd.insert(u"streams"_s, JsonArray{stream});
    EXPECT_TRUE(failureOf([&] { ZivLivePlayback{odd}; }).startsWith(u"FormatException"_s));
}

// Repeating timers (the engine's live play, the replay's frames) and the
// long bounds wait on the virtual clock; the service's short polls of the
// engine keep the wall clock.
class LivePlayClock final : public Clock {
public:
    // The time read is wall time. advance() fires waiting timers but does not move what this
    // returns.
    qint64 nowMs() const override { return pace_.nowMs(); }
    Timer singleShot(std::chrono::milliseconds delay, Callback callback) override
    {
        // The border is 100 ms: a delay of 99 ms really passes, one of 100 ms waits for advance().
        // Were the short polls virtual too, awaiting a run would hang, as nobody advances the
        // clock meanwhile.
        return delay < std::chrono::milliseconds(100) ? pace_.singleShot(delay, std::move(callback))
                                                      : virtual_.singleShot(delay, std::move(callback));
    }
    Timer repeating(std::chrono::milliseconds interval, Callback callback) override
    {
        return virtual_.repeating(interval, std::move(callback));
    }
    void advance(std::chrono::milliseconds by) { virtual_.advanceBy(by); }

private:
    RealClock pace_;
    VirtualClock virtual_;
};

class ZivProjectPlaybackTest : public ::testing::Test {
protected:
    // Runs once for a suite. The derived panel suite inherits it and so gets a service of its own;
    // within a suite, runs of earlier tests stay in the service.
    static void SetUpTestSuite() { runs_ = new test::EngineRuns; }
    static void TearDownTestSuite() { delete runs_; }

    static JsonObject request(const QString &project)
    {
        // The project id stands in both the request and the record, and the tests pass the same
        // one to the two of them.
        JsonObject made = test::longShortRequest();
        made.insert(u"projectId"_s, project);
        return made;
    }
    static JsonObject record(const QString &project)
    {
        return JsonObject{{u"project"_s, JsonObject{{u"project_id"_s, project}}}, {u"name"_s, u"回放"_s}};
    }
    static ZivResultReport run(const QString &project)
    {
        const auto &service = runs_->service();
        // Waits for the run to end. The service still gives it as liveRun() afterwards, which is
        // where the id for reading the report comes from; another run started in between would
        // change it.
        test::runTask(service->runBacktest(request(project), test::flatBarsInput(test::twelveBars()), record(project)));
        return test::runTask(service->runReport(service->liveRun()->value(u"id").toString()));
    }

    static bool loaded(const ZivProjectPlayback &playback, const QString &runId)
    {
        // The id alone is not enough: during an engine-driven play the replay is executing, and
        // that must not pass for a loaded report.
        return playback.replayController().nativeRunId() == runId && !playback.replayController().executing();
    }

    static test::EngineRuns *runs_;
};

test::EngineRuns *ZivProjectPlaybackTest::runs_ = nullptr;

TEST_F(ZivProjectPlaybackTest, AReportLoadsOnceAndAConfigurationChangeWaitsForTheNextRun)
{
    const QString project = u"playback_report"_s;
    // Two runs of one project: the later one must load by itself, while the earlier serves as a
    // manual choice further down.
    const ZivResultReport first = run(project);
    const ZivResultReport second = run(project);
    // The replay's frames wait for the test: on the wall clock a loaded
    // machine could play the twelve bars to their end before the check.
    LivePlayClock clock;
    // Set before the controllers exist, so the timers they start wait on this clock, and undone
    // after they are destroyed.
    const Clock::Override pinned(clock);
    ZivProjectResultsController results(project, runs_->service());
    ZivProjectPlayback playback(results);
    playback.setActive(true);
    ASSERT_TRUE(test::waitUntil([&] { return loaded(playback, second.runId()); }));
    const BacktestReplayController &replay = playback.replayController();
    // The expected values come from the same report through the same projection, so the test
    // checks that the replay received them, not the engine's figures.
    const ZivPlaybackData data = ZivPlaybackData::fromReport(second);
    EXPECT_EQ(replay.candleCount(), int(data.bars().size()));
    ASSERT_EQ(replay.fills().size(), data.fills().size());
    // Without a fill the loop below would check nothing and still pass.
    ASSERT_FALSE(data.fills().empty());
    for (size_t i = 0; i < data.fills().size(); ++i)
        EXPECT_EQ(replay.fills()[i].id, second.runId() + u':' + resultText(data.fills()[i].value(u"number")));
    ASSERT_TRUE(replay.summary());
    EXPECT_EQ(replay.summary()->totalReturnRatio, resultNumber(second.report().value(u"metrics").toObject().value(u"total_return")));
    EXPECT_EQ(replay.summary()->fillsCounted, int(data.fills().size()));
    EXPECT_FALSE(replay.summary()->winRatio);
    EXPECT_FALSE(playback.message());
    EXPECT_EQ(playback.inputSummary(), zivHistorySummary(runs_->service()->liveRun()->value(u"input").toObject()));

    // A notification that changes nothing in the selection is no reload.
    int told = 0;
    const Subscription watch = playback.subscribe([&] { ++told; });
    // The revision is noted to catch a silent reload, which the subscriber count alone might miss.
    const int revision = replay.revision();
    results.changed();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(replay.revision(), revision);

    // Drops the loaded run and turns the playback manual. Selecting a run after this moves the
    // results' selection but must leave the replay empty.
    playback.configurationChanged();
    EXPECT_TRUE(playback.stopped());
    EXPECT_FALSE(replay.nativeRunId());
    test::runTask(results.selectRun(first.runId()));
    ASSERT_EQ(results.selectedRun(), first.runId());
    EXPECT_FALSE(replay.nativeRunId()) << "a manual playback loads nothing";

    // Following the current run selects the service's latest run again.
    // This load surely comes after the playback became active (the first
    // one may be read before, when the worker finishes the results' reads
    // before their awaits suspend, and then stays paused).
    playback.followCurrentRun();
    EXPECT_FALSE(playback.stopped());
    ASSERT_TRUE(test::waitUntil([&] { return loaded(playback, second.runId()); }));
    EXPECT_FALSE(playback.followRun());
    EXPECT_FALSE(replay.paused()) << "an active playback plays what it loads";
}

TEST_F(ZivProjectPlaybackTest, ANewRunIsFollowedUntilItIsListed)
{
    const QString project = u"playback_follow"_s;
    const auto &service = runs_->service();
    ZivProjectResultsController results(project, service);
    ZivProjectPlayback playback(results);
    // Waiting for the first listing to finish makes sure that the change of state below comes from
    // the new run.
    ASSERT_TRUE(test::waitUntil([&] { return !results.loading(); }));
    EXPECT_FALSE(playback.message());
    QCoro::Task<JsonObject> running =
        service->runBacktest(request(project), test::flatBarsInput(test::twelveBars()), record(project));
    // The run has begun although nothing has awaited it yet. It is followed by its creation stamp,
    // since it is not among the listed results until it ends.
    const QString created = service->liveRun()->value(u"created").toString();
    EXPECT_EQ(playback.followRun(), created);
    EXPECT_EQ(playback.message(), ZivProjectPlayback::waitingNotice);
    EXPECT_FALSE(playback.replayController().nativeRunId());
    test::runTask(std::move(running));
    const QString runId = service->liveRun()->value(u"id").toString();
    // Once the results list the run, the report loads without any call from the test, and both the
    // stamp and the waiting notice go.
    ASSERT_TRUE(test::waitUntil([&] { return loaded(playback, runId); }));
    EXPECT_FALSE(playback.followRun());
    EXPECT_FALSE(playback.message());
    EXPECT_TRUE(playback.replayController().paused()) << "an inactive playback does not start playing";
}

TEST_F(ZivProjectPlaybackTest, OnlyTheWinnersTrainingRunIsPlayed)
{
    const QString project = u"playback_sweep"_s;
    JsonObject sweep = test::optimizationRequest();
    sweep.insert(u"projectId"_s, project);
    const auto &service = runs_->service();
    test::runTask(service->runBacktest(sweep, test::optimizationInput(120), record(project)));
    const QString runId = service->liveRun()->value(u"id").toString();
    ZivProjectResultsController results(project, service);
    ZivProjectPlayback playback(results);
    ASSERT_TRUE(test::waitUntil([&] { return loaded(playback, runId); }));
    const std::optional<ZivResultTrial> winner = results.report()->winnerTrial();
    ASSERT_TRUE(winner);
    EXPECT_GT(playback.replayController().candleCount(), 1);
    // The loop keeps the last trial that did not win; which one it is does not matter.
    std::optional<QString> other;
    for (const ZivResultTrial &trial : results.report()->trials())
        if (trial.trial() != winner->trial())
            other = trial.trial();
    ASSERT_TRUE(other);
    results.selectTrial(*other);
    // Checked without a wait: a change of trial reaches the playback within the call. The candles
    // are cleared too, so the winner's chart cannot stay under another trial's name.
    EXPECT_EQ(playback.message(), u"Bad state: "_s + ZivProjectPlayback::nonWinnerNotice);
    EXPECT_EQ(playback.replayController().candleCount(), 0);
    results.selectTrial(winner->trial());
    EXPECT_TRUE(loaded(playback, runId));
    EXPECT_FALSE(playback.message());
    // The winner is selected again here, yet its validation part is refused like a losing trial.
    results.setValidation(true);
    EXPECT_EQ(playback.message(), u"Bad state: "_s + ZivProjectPlayback::nonWinnerNotice);
}

TEST_F(ZivProjectPlaybackTest, ALivePlayIsEngineDrivenAndItsStopLeavesThePlaybackManual)
{
    const QString project = u"playback_live"_s;
    const auto &service = runs_->service();
    LivePlayClock clock;
    const Clock::Override pinned(clock);
    ZivProjectResultsController results(project, service);
    ZivProjectPlayback playback(results);
    const BacktestReplayController &replay = playback.replayController();
    BacktestReplayController &controls = playback.replayController();
    // The task stays open while the play lasts. Awaiting it before the stop would block, because
    // the bars move only with the test's clock.
    QCoro::Task<JsonObject> running =
        service->playBacktest(request(project), liveInput(test::twelveBars(), 0, 0, 12), record(project));
    ASSERT_TRUE(service->liveActive());
    EXPECT_TRUE(replay.externalPlayback());
    EXPECT_TRUE(replay.executing());
    EXPECT_EQ(replay.executionTotalBars(), 12);
    EXPECT_EQ(replay.executionBars(), 0);
    EXPECT_EQ(service->liveSpeed(), 1);
    EXPECT_EQ(playback.inputSummary(), zivHistorySummary(service->liveRun()->value(u"input").toObject()));
    EXPECT_TRUE(playback.inputSummary() && playback.inputSummary()->endsWith(u"12 根"_s));

    // The candles grow with the bars the engine plays.
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(replay.executionBars(), 1);
    EXPECT_EQ(replay.visibleCandles().size(), 1u);
    controls.setSpeed(u"20x"_s);
    EXPECT_EQ(service->liveSpeed(), 20);
    // At 20x a bar takes 50 ms, so 100 ms adds two bars to the one already played, making three.
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(replay.executionBars(), 3);
    controls.pause();
    EXPECT_FALSE(service->liveActive());
    // A whole second at 20x would be twenty bars; the count must stay at three, which shows that
    // the pause reached the engine and not just the display.
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(replay.executionBars(), 3) << "paused";
    controls.step();
    EXPECT_EQ(replay.executionBars(), 4);
    EXPECT_TRUE(replay.executing()) << "a paused play stays engine-driven";
    controls.play();
    EXPECT_TRUE(service->liveActive());

    // Stopping through the replay's own controls has to reach the service too: the open task then
    // ends with a cancelled report.
    controls.stop();
    EXPECT_TRUE(playback.stopped());
    EXPECT_FALSE(replay.nativeRunId());
    EXPECT_FALSE(replay.externalPlayback());
    const JsonObject report = test::runTask(std::move(running));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"cancelled"_s));
    // The cancelled run must be listed first. Checking earlier could pass merely because there was
    // nothing to load yet.
    ASSERT_TRUE(test::waitUntil([&] { return !results.loading() && !results.runs().empty(); }));
    EXPECT_TRUE(playback.stopped());
    EXPECT_FALSE(replay.nativeRunId()) << "the stopped run is not loaded by itself";
}

TEST_F(ZivProjectPlaybackTest, TheReportOfARunJustWatchedOpensOnItsLastCandlePaused)
{
    const QString project = u"playback_watched"_s;
    const auto &service = runs_->service();
    LivePlayClock clock;
    const Clock::Override pinned(clock);
    ZivProjectResultsController results(project, service);
    ZivProjectPlayback playback(results);
    playback.setActive(true);
    QCoro::Task<JsonObject> running =
        service->playBacktest(request(project), liveInput(test::twelveBars(), 0, 0, 12), record(project));
    playback.replayController().setSpeed(u"20x"_s);
    // Twelve bars at 50 ms each: 600 ms plays the run exactly to its end, and the play turns
    // inactive by itself.
    clock.advance(std::chrono::milliseconds(12 * 50));
    EXPECT_FALSE(service->liveActive());
    EXPECT_EQ(playback.replayController().executionBars(), 12);
    test::runTask(std::move(running));
    const QString runId = service->liveRun()->value(u"id").toString();
    ASSERT_TRUE(test::waitUntil([&] { return loaded(playback, runId); }));
    const BacktestReplayController &replay = playback.replayController();
    // An active playback normally plays what it loads. Here the bars have just been watched, so
    // the report opens with the cursor behind the last candle and stays paused.
    EXPECT_EQ(replay.cursor(), replay.candleCount());
    EXPECT_TRUE(replay.paused());
    EXPECT_FALSE(playback.live());
    EXPECT_FALSE(playback.liveStamp());
}

TEST_F(ZivProjectPlaybackTest, ALiveRunWhoseInputDoesNotReadIsToldAndNotAttachedAgain)
{
    const QString project = u"playback_unreadable"_s;
    const auto &service = runs_->service();
    LivePlayClock clock;
    const Clock::Override pinned(clock);
    ZivProjectResultsController results(project, service);
    ZivProjectPlayback playback(results);
    int told = 0;
    const Subscription watch = playback.subscribe([&] { ++told; });
    // The stream itself, without "streams": the engine plays it, the live
    // window cannot cut it.
    QCoro::Task<JsonObject> running = service->playBacktest(
        request(project), JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, test::flatBarsCsv(test::twelveBars())}},
        record(project));
    ASSERT_TRUE(service->liveActive());
    // The same text that ZivLivePlayback gives for an input without streams: its failure becomes
    // the notice, and the play itself goes on.
    EXPECT_EQ(playback.message(), u"Bad state: No element"_s);
    EXPECT_GT(told, 0);
    EXPECT_FALSE(playback.live());
    // The stamp is kept although nothing is attached. It marks this run as already tried, so the
    // bars that follow do not start another attempt.
    EXPECT_EQ(playback.liveStamp(), service->liveRun()->value(u"created").toString());
    clock.advance(std::chrono::milliseconds(2000));
    EXPECT_FALSE(playback.live()) << "the same run is not attached again";
    // Pausing causes one more change of the service, which must not wipe the notice.
    service->pauseLive();
    EXPECT_EQ(playback.message(), u"Bad state: No element"_s) << "a later change keeps the notice";
    // The service is shared with the tests that follow, so the play is stopped and its task
    // awaited before leaving.
    test::runTask(service->stop());
    test::runTask(std::move(running));
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// A run whose stored record would pass the service's bound fails as the
// engine's report bound does; the notice gives the failure's reason.
TEST(ZivProjectPlaybackFailureTest, AFailedRunIsToldWithItsReason)
{
    test::PaceOnlyClock clock;
    const Clock::Override pinned(clock);
    test::ZivBundleFixture bundle;
    bundle.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
    QTemporaryDir host;
    // A service of its own, not the suite's, because the bound of 4096 has to be small enough for
    // the stored record of an ordinary twelve-bar run to pass it.
    const auto service = ZivApplicationService::create(
        bundle.layout(), bundle.manifest(u"tavrin-quant-engine-stand-in/1"_s), ZivRunStorage{host.path(), {}, 4096});
    const QString project = u"playback_failed"_s;
    ZivProjectResultsController results(project, service);
    ZivProjectPlayback playback(results);
    JsonObject request = test::longShortRequest();
    request.insert(u"projectId"_s, project);
    const JsonObject run{{u"project"_s, JsonObject{{u"project_id"_s, project}}}, {u"name"_s, u"回放"_s}};
    // The failure reaches the caller as an exception and also stays in liveRun() under "error",
    // from which the expected notice is built.
    EXPECT_THROW(test::runTask(service->runBacktest(request, test::flatBarsInput(test::twelveBars()), run)),
                 std::exception);
    ASSERT_TRUE(playback.message());
    EXPECT_EQ(*playback.message(), u"本次回测失败："_s + zivRunFailureText(service->liveRun()->value(u"error"))
                                       + u"。未生成本次行情结果；历史记录需手动选择。"_s);
    EXPECT_TRUE(playback.message()->contains(u"（response_quota）"_s));
    EXPECT_FALSE(playback.replayController().nativeRunId());
    // Shut down while the bundle and the storage folder still exist; both are removed when the
    // test ends.
    test::runTask(service->shutdown());
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

using Shows = ZivPlaybackPanelShows;

// Deriving from the playback fixture brings its helpers and its own suite-wide service, started
// afresh for these tests.
class ZivPlaybackPanelChoiceTest : public ZivProjectPlaybackTest {
protected:
    static ZivPlaybackPanelChoice choose(const ZivProjectPlayback &playback, BacktestReplayPanel panel,
                                         const StrategyComposition *composition, std::optional<QString> revision,
                                         bool python = false)
    {
        // The fields are named here. The direct calls of zivPlaybackNeedsRun fill the same
        // question by position: playback, panel, composition, revision.
        return zivPlaybackPanelChoice({.playback = &playback,
                                       .panel = panel,
                                       .composition = composition,
                                       .revision = std::move(revision),
                                       .pythonRun = python});
    }
};

TEST_F(ZivPlaybackPanelChoiceTest, ARunIsAskedForOnlyWhenTheShownResultIsNotTheCurrentConfigurations)
{
    const QString project = u"playback_panels"_s;
    const ZivResultReport shown = run(project);
    ZivProjectResultsController results(project, runs_->service());
    ZivProjectPlayback playback(results);
    ASSERT_TRUE(test::waitUntil([&] { return loaded(playback, shown.runId()); }));
    const StrategyComposition composition(project);
    // Taken from the request the run was made with, so it matches the loaded result by
    // construction.
    const QString revision = resultText(shown.request().value(u"revision"));
    using P = BacktestReplayPanel;

    // The result of the current revision: every panel plays it.
    EXPECT_FALSE(zivPlaybackNeedsRun({&playback, P::controls, &composition, revision}));
    EXPECT_EQ(choose(playback, P::controls, &composition, revision).shows, Shows::replay);
    EXPECT_EQ(choose(playback, P::chart, &composition, revision).shows, Shows::replay);
    EXPECT_EQ(choose(playback, P::parameters, &composition, revision).shows, Shows::sizing);
    // Without a revision text, the composition's revision number counts.
    EXPECT_TRUE(zivPlaybackNeedsRun({&playback, P::controls, &composition, std::nullopt}));

    // A result of another revision is out of date: the controls ask for a
    // run, the others give the notice, the positions keep the replay.
    const QString other = revision + u"0"_s;
    EXPECT_EQ(choose(playback, P::controls, &composition, other).shows, Shows::runControl);
    EXPECT_EQ(choose(playback, P::controls, &composition, other, true).shows, Shows::pythonRun);
    const ZivPlaybackPanelChoice chart = choose(playback, P::chart, &composition, other);
    EXPECT_EQ(chart.shows, Shows::notice);
    EXPECT_TRUE(chart.chartSettings);
    EXPECT_EQ(chart.notice, u"请点击播放执行当前配置。历史回放需手动选择，不会代替本次结果。"_s);
    EXPECT_FALSE(choose(playback, P::trades, &composition, other).chartSettings);
    EXPECT_EQ(choose(playback, P::positions, &composition, other).shows, Shows::replay);

    // Without a composition nothing is asked: the replay, and the
    // parameters panel falls through to it.
    EXPECT_EQ(choose(playback, P::controls, nullptr, other).shows, Shows::replay);
    EXPECT_EQ(choose(playback, P::parameters, nullptr, other).shows, Shows::replay);

    // After a configuration change every panel but the positions gives the
    // notice, and the controls the run control.
    playback.configurationChanged();
    // The revision is again the one that ran, yet a run is asked for: the configuration change has
    // unloaded the result, so a matching text no longer helps.
    EXPECT_EQ(choose(playback, P::controls, &composition, revision).shows, Shows::runControl);
    EXPECT_EQ(choose(playback, P::events, &composition, revision).shows, Shows::notice);
    // Without a composition the notice still appears, unlike before the change, when its absence
    // led to the replay.
    EXPECT_EQ(choose(playback, P::overview, nullptr, revision).shows, Shows::notice);
    EXPECT_EQ(choose(playback, P::positions, &composition, revision).shows, Shows::replay);
}

TEST_F(ZivPlaybackPanelChoiceTest, AnEngineDrivenPlayShowsTheReplaysOwnControls)
{
    const QString project = u"playback_panels_live"_s;
    const auto &service = runs_->service();
    LivePlayClock clock;
    const Clock::Override pinned(clock);
    ZivProjectResultsController results(project, service);
    ZivProjectPlayback playback(results);
    const StrategyComposition composition(project);
    QCoro::Task<JsonObject> running =
        service->playBacktest(request(project), liveInput(test::twelveBars(), 0, 0, 12), record(project));
    ASSERT_TRUE(playback.live());
    // This revision has no result and would normally call for a run. The live play takes
    // precedence, so the pause and stop controls remain within reach while the engine plays.
    EXPECT_FALSE(zivPlaybackNeedsRun({&playback, BacktestReplayPanel::controls, &composition, u"never run"_s}));
    EXPECT_EQ(choose(playback, BacktestReplayPanel::controls, &composition, u"never run"_s).shows, Shows::replay);
    test::runTask(service->stop());
    test::runTask(std::move(running));
}

} // namespace
} // namespace tavrin
