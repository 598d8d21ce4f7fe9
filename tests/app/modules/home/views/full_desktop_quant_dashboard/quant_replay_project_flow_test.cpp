/*
 * Takes one strategy project through the replay's controls: chosen as the source, played, sped up,
 * paused, stepped and stopped, then played again to its report. Clicks go in through the window,
 * and the outcome is read from the engine's live run, the project's playback and the replay
 * controller, which have to agree. The test is one sequence in which each step starts from what
 * the step before left, so the steps cannot change places. Most effects are awaited with
 * frameUntil, because the engine's answer may come after the click has returned.
 */
#include "app/quant/presentation/quant_engine_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/playback_panels/ziv_playback_panel.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"
#include "app/quant/ziv/ziv_project_results_controller.h"

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// "回测回放" with a strategy project as its source, signed in to the local
// back end with the account's quant service and the bundled engine, on
// the fixture's virtual clock: the engine plays the project's run bar by
// bar through the replay's own controls.
class QuantReplayProjectFlow : public test::QuantEngineFlowFixture {
protected:
    ZivPlaybackPanel *controls() const { return named<ZivPlaybackPanel>(u"playback-panel-replayControls"_s); }

    ::testing::AssertionResult choose(const QString &select, const QString &option)
    {
        // The first click opens the select and the second picks a row. A failed first click is
        // returned as it is, so the message is about the select and not about an option that never
        // appeared.
        if (auto result = click(select); !result)
            return result;
        return click(option);
    }
};

TEST_F(QuantReplayProjectFlow, PlayGrowsTheBarsThroughTheEngineAndASecondPlayEndsOnItsReport)
{
    // A fatal failure inside a helper only leaves that helper; the wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1440, 900}));
    ASSERT_NO_FATAL_FAILURE(selectBarsAndPublishEngine(60, u"2026-01-01T01:00:00Z"_s));
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
    StrategyComposition *composition = newExampleStrategy();
    ASSERT_NE(composition, nullptr);
    FullDesktopQuantDashboardState &state = dashboard()->state();
    const QString name = state.strategy();

    // The project becomes the replay's source in its setup.
    ASSERT_TRUE(click(u"quant-section-回测回放"_s));
    ASSERT_TRUE(click(u"replay-open-settings"_s));
    ASSERT_TRUE(choose(u"replay-model-selection"_s, u"replay-model-option-project:"_s + state.strategyId(name)));
    ASSERT_TRUE(click(u"replay-settings-done"_s));
    ASSERT_TRUE(frameUntil([&] { return !openDialog() && controls(); }));
    // These references are used to the end, also while another section shows, so the test relies
    // on the playback living on when the section is left.
    ZivProjectPlayback &playback = controls()->playback();
    const BacktestReplayController &replay = playback.replayController();
    EXPECT_EQ(controls()->choice().shows, ZivPlaybackPanelShows::runControl);

    // Play runs the current configuration; the candles grow at 5x.
    ASSERT_TRUE(click(u"replay-play"_s));
    // A play that does not start can fail in several places, so the message gathers the engine's
    // failure, the playback's message, the execution panel's error and the first 400 characters of
    // the run.
    ASSERT_TRUE(frameUntil([&] { return replay.executing() && replay.externalPlayback(); }))
        << (engine->lastFailure() ? engine->lastFailure()->toStdString() : std::string()) << " / "
        << playback.message().value_or(QString()).toStdString() << " / "
        << (named<ZivCompositionExecution>(u"replay-execute-"_s + composition->projectId())
                ? named<ZivCompositionExecution>(u"replay-execute-"_s + composition->projectId())->error().value_or(u"-"_s).toStdString()
                : std::string("no execution panel"))
        << " / " << (engine->liveRun() ? Json::compact(*engine->liveRun()).left(400).toStdString() : std::string("no run"));
    ASSERT_TRUE(choose(u"replay-speed-selection"_s, u"replay-speed-5x"_s));
    EXPECT_EQ(engine->liveSpeed(), 5);
    ASSERT_TRUE(frameUntil([&] { return replay.executionBars() >= 3; }));
    // One candle per executed bar: with three bars processed, three candles are visible.
    EXPECT_EQ(int(replay.visibleCandles().size()), replay.executionBars());

    // Pause, step and stop reach the engine.
    ASSERT_TRUE(click(u"replay-play"_s));
    // The same button plays and pauses. Both the engine and the replay must have come to rest
    // before the count is read, or a bar still on its way would upset the paused + 1 below.
    ASSERT_TRUE(frameUntil([&] { return !engine->liveActive() && replay.paused(); }));
    const int paused = replay.executionBars();
    ASSERT_TRUE(click(u"replay-step"_s));
    ASSERT_TRUE(frameUntil([&] { return replay.executionBars() == paused + 1; }));
    // A step runs a single bar and does not set the engine going again.
    EXPECT_FALSE(engine->liveActive());
    ASSERT_TRUE(click(u"replay-stop"_s));
    ASSERT_TRUE(click(u"replay-confirm-stop"_s));
    ASSERT_TRUE(frameUntil([&] { return playback.stopped() && !replay.executing(); }));
    // A cancelled run still ends with a report. Waiting for it makes the next check meaningful:
    // the report is there, yet the replay has not taken the run on.
    ASSERT_TRUE(frameUntil([&] {
        const std::optional<JsonObject> &run = engine->liveRun();
        return run && run->value(u"phase") == JsonValue(u"cancelled"_s) && run->value(u"report").isObject();
    }));
    EXPECT_FALSE(replay.nativeRunId()) << "a stopped play is not loaded";

    // A second play runs to its end and shows its report on the last candle.
    ASSERT_TRUE(frameUntil([&] { return controls() && controls()->choice().shows == ZivPlaybackPanelShows::runControl; }));
    ASSERT_TRUE(click(u"replay-play"_s));
    ASSERT_TRUE(frameUntil([&] { return replay.executing() && replay.externalPlayback(); }));
    ASSERT_TRUE(choose(u"replay-speed-selection"_s, u"replay-speed-20x"_s));
    // The run id appears on the replay once the result is loaded, so this waits for the report and
    // not just for the last bar.
    ASSERT_TRUE(frameUntil([&] { return replay.nativeRunId() && !replay.executing(); }))
        << (engine->lastFailure() ? engine->lastFailure()->toStdString() : std::string());
    const ZivProjectResultsController &results = playback.results();
    ASSERT_TRUE(results.report());
    EXPECT_EQ(replay.nativeRunId(), results.report()->runId());
    // The status tells this report from the one of the cancelled first play.
    EXPECT_EQ(results.report()->replay().status(), u"completed"_s);
    // The cursor counts candles from 1, so on the last candle it equals the candle count.
    EXPECT_EQ(replay.cursor(), replay.candleCount());
    EXPECT_TRUE(replay.paused());
    EXPECT_FALSE(playback.message());

    // The header leads back to the project's results, keeping the source.
    ASSERT_TRUE(click(u"quant-project-返回回测结果"_s));
    ASSERT_TRUE(frameUntil([&] { return state.activeSection() == u"我的策略"_s; }));
    EXPECT_EQ(state.authoringStage(), u"回测结果"_s);
    EXPECT_EQ(state.strategy(), name);
    EXPECT_TRUE(replay.paused());
    ASSERT_TRUE(click(u"quant-section-回测回放"_s));
    ASSERT_TRUE(frameUntil([&] { return controls() != nullptr; }));
    // The standalone replay has no project, so the project's control panel must go and the
    // ordinary replay chart take its place.
    ASSERT_TRUE(click(u"quant-project-独立 Python 回放"_s));
    ASSERT_TRUE(frameUntil([&] { return controls() == nullptr; }));
    EXPECT_TRUE(frameUntil([&] { return named<QWidget>(u"backtest-replay-replayChart"_s) != nullptr; }))
        << "the standalone replay's chart";
}

} // namespace
} // namespace tavrin
