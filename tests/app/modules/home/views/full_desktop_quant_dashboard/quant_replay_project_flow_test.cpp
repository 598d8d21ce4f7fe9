#include "app/quant/presentation/quant_flow_fixture.h"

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
class QuantReplayProjectFlow : public test::QuantFlowFixture {
protected:
    void SetUp() override
    {
        QuantFlowFixture::SetUp();
        TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s));
    }
    void TearDown() override
    {
        delete window;
        window = nullptr;
        settle();
        if (const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service()) {
            ZivApplicationBinding::publish(nullptr);
            test::runTask(engine->shutdown());
        }
        TranslationLocale::apply(before_.value_or(TranslationLocale::fallback()));
        QuantFlowFixture::TearDown();
    }

    FullDesktopQuantDashboard *dashboard() const { return named<FullDesktopQuantDashboard>(u"fullDesktopQuantDashboard"_s); }
    ZivPlaybackPanel *controls() const { return named<ZivPlaybackPanel>(u"playback-panel-replayControls"_s); }

    ::testing::AssertionResult choose(const QString &select, const QString &option)
    {
        if (auto result = click(select); !result)
            return result;
        return click(option);
    }

    std::optional<AppLocale> before_ = TranslationLocale::current();
    test::ZivBundleFixture bundle_;
};

TEST_F(QuantReplayProjectFlow, PlayGrowsTheBarsThroughTheEngineAndASecondPlayEndsOnItsReport)
{
    FullDesktopHomeSlots homeSlots;
    FullDesktopQuantDashboard::install(homeSlots, std::make_shared<test::MemoryWorkspaceStore>());
    window = new QWidget;
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    home = new FullDesktopHomeView(std::move(homeSlots), {}, window);
    column->addWidget(home);
    window->resize(1440, 900);
    window->show();
    home->selectDestination(u"algo_trade"_s);
    ASSERT_TRUE(frameUntil([&] { return dashboard() && dashboard()->isVisible() && host->service(); }));

    QuantDatasetRepository &datasets = host->service()->datasets();
    ASSERT_TRUE(frameUntil([&] { return datasets.loaded(); }));
    const QString bars = test::writeFile(dir, u"bars.csv"_s, test::barsCsv(u"BTCUSDT"_s, 60));
    const JsonObject instrument{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"quote_currency"_s, u"USDT"_s},
                                {u"price_step"_s, u"0.01"_s},     {u"quantity_step"_s, u"0.001"_s},
                                {u"money_step"_s, u"0.01"_s},     {u"minimum_quantity"_s, u"0.001"_s},
                                {u"minimum_notional"_s, u"1"_s},  {u"timezone"_s, u"UTC"_s},
                                {u"calendar_id"_s, u"csv-utc-sessions-v1"_s}};
    const JsonObject spec{{u"instrument"_s, instrument}, {u"timeframe"_s, u"1m"_s}, {u"source"_s, u"exchange export"_s},
                          {u"adjustment"_s, u"raw-no-actions"_s}, {u"volume_unit"_s, u"base_quantity"_s},
                          {u"acquired_at"_s, u"2026-01-02T00:00:00Z"_s}, {u"performance_start"_s, u"2026-01-01T00:00:00Z"_s},
                          {u"sessions"_s, JsonArray{JsonObject{{u"open"_s, u"2026-01-01T00:00:00Z"_s},
                                                               {u"close"_s, u"2026-01-01T01:00:00Z"_s}}}},
                          {u"calendar_version"_s, 1}};
    test::runTask(datasets.importFile(bars, QString::fromUtf8(Json::compact(spec))));
    ASSERT_EQ(datasets.items().size(), 1);
    test::runTask(datasets.select(datasets.items().at(0).toObject().value(u"dataset_id").toString()));
    bundle_.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
    const std::shared_ptr<ZivApplicationService> installed = ZivApplicationBinding::service();
    ASSERT_NE(installed, nullptr);
    ZivApplicationBinding::publish(ZivApplicationService::create(
        bundle_.layout(), bundle_.manifest(u"tavrin-quant-engine-stand-in/1"_s), installed->storage()));
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();

    // A strategy of "我的策略", drawn as the example EMA cross.
    ASSERT_TRUE(click(u"quant-section-我的策略"_s));
    ASSERT_TRUE(click(u"quant-new-strategy"_s));
    ASSERT_TRUE(click(u"quant-create-confirm"_s));
    FullDesktopQuantDashboardState &state = dashboard()->state();
    ASSERT_TRUE(frameUntil([&] { return !state.strategy().isEmpty() && !openDialog(); }));
    const QString name = state.strategy();
    StrategyComposition *composition = state.documentFor(name).composition();
    ASSERT_NE(composition, nullptr);
    JsonObject drawn = test::strategyFixture(u"graphs/example.json"_s);
    drawn.insert(u"projectId"_s, composition->projectId());
    JsonObject context = drawn.value(u"context").toObject();
    context.insert(u"symbol"_s, u"BTCUSDT"_s);
    context.insert(u"timeframe"_s, u"1m"_s);
    drawn.insert(u"context"_s, context);
    *composition = StrategyComposition::restore(drawn);

    // The project becomes the replay's source in its setup.
    ASSERT_TRUE(click(u"quant-section-回测回放"_s));
    ASSERT_TRUE(click(u"replay-open-settings"_s));
    ASSERT_TRUE(choose(u"replay-model-selection"_s, u"replay-model-option-project:"_s + state.strategyId(name)));
    ASSERT_TRUE(click(u"replay-settings-done"_s));
    ASSERT_TRUE(frameUntil([&] { return !openDialog() && controls(); }));
    ZivProjectPlayback &playback = controls()->playback();
    const BacktestReplayController &replay = playback.replayController();
    EXPECT_EQ(controls()->choice().shows, ZivPlaybackPanelShows::runControl);

    // Play runs the current configuration; the candles grow at 5x.
    ASSERT_TRUE(click(u"replay-play"_s));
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
    EXPECT_EQ(int(replay.visibleCandles().size()), replay.executionBars());

    // Pause, step and stop reach the engine.
    ASSERT_TRUE(click(u"replay-play"_s));
    ASSERT_TRUE(frameUntil([&] { return !engine->liveActive() && replay.paused(); }));
    const int paused = replay.executionBars();
    ASSERT_TRUE(click(u"replay-step"_s));
    ASSERT_TRUE(frameUntil([&] { return replay.executionBars() == paused + 1; }));
    EXPECT_FALSE(engine->liveActive());
    ASSERT_TRUE(click(u"replay-stop"_s));
    ASSERT_TRUE(click(u"replay-confirm-stop"_s));
    ASSERT_TRUE(frameUntil([&] { return playback.stopped() && !replay.executing(); }));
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
    ASSERT_TRUE(frameUntil([&] { return replay.nativeRunId() && !replay.executing(); }))
        << (engine->lastFailure() ? engine->lastFailure()->toStdString() : std::string());
    const ZivProjectResultsController &results = playback.results();
    ASSERT_TRUE(results.report());
    EXPECT_EQ(replay.nativeRunId(), results.report()->runId());
    EXPECT_EQ(results.report()->replay().status(), u"completed"_s);
    EXPECT_EQ(replay.cursor(), replay.candleCount());
    EXPECT_TRUE(replay.paused());
    EXPECT_FALSE(playback.message());
}

} // namespace
} // namespace tavrin
