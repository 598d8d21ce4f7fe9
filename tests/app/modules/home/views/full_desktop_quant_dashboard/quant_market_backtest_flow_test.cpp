/*
 * Takes one backtest from raw bars to the record a publication would carry. The test opens the
 * dashboard, imports minute bars, puts an engine service on the account's storage, draws a
 * composition into a new strategy and starts the run from a panel. The encoded project file and
 * the project id then go to MarketBacktestSource, which lists the run and loads it as a record to
 * compare with the engine's report. The order matters: the bars are selected and the engine
 * published before the run, and the model is edited only after the run has been matched once.
 */
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/workbench/marketplace/market_backtest_source.h"
#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A strategy of "我的策略" backtested by the bundled engine on the
// account's own dataset; the run then offered to a publication.
class QuantMarketBacktestFlow : public test::QuantFlowFixture {
protected:
    // The panel goes first because it was given a raw pointer to a composition of the dashboard's
    // document. A test that stopped early leaves execution_ null, which delete accepts.
    void TearDown() override
    {
        delete execution_;
        // The local pointer keeps the engine alive after the binding is cleared, so its shutdown
        // can run to the end before the fixture is taken down.
        if (const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service()) {
            ZivApplicationBinding::publish(nullptr);
            test::runTask(engine->shutdown());
        }
        QuantFlowFixture::TearDown();
    }

    FullDesktopQuantDashboard *dashboard() const { return named<FullDesktopQuantDashboard>(u"fullDesktopQuantDashboard"_s); }

    test::ZivBundleFixture bundle_;
    QWidget *execution_ = nullptr;
};

TEST_F(QuantMarketBacktestFlow, AFinishedRunBecomesThePublishedModelsRecordAndAChangedModelRefusesIt)
{
    FullDesktopHomeSlots homeSlots;
    FullDesktopQuantDashboard::install(homeSlots, std::make_shared<test::MemoryWorkspaceStore>());
    window = new QWidget;
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    home = new FullDesktopHomeView(std::move(homeSlots), {}, window);
    column->addWidget(home);
    window->resize(1280, 800);
    window->show();
    home->selectDestination(u"algo_trade"_s);
    ASSERT_TRUE(frameUntil([&] { return dashboard() && host->service(); }));
    QuantDatasetRepository &datasets = host->service()->datasets();
    // The repository loads on its own time after the service appears, so the import waits for it.
    ASSERT_TRUE(frameUntil([&] { return datasets.loaded(); }));
    const JsonObject instrument{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"quote_currency"_s, u"USDT"_s},
                                {u"price_step"_s, u"0.01"_s},     {u"quantity_step"_s, u"0.001"_s},
                                {u"money_step"_s, u"0.01"_s},     {u"minimum_quantity"_s, u"0.001"_s},
                                {u"minimum_notional"_s, u"1"_s},  {u"timezone"_s, u"UTC"_s},
                                {u"calendar_id"_s, u"csv-utc-sessions-v1"_s}};
    // The session from 00:00 to 04:00 is 4 × 60 = 240 minutes, the same number as the bars written
    // below. Change one and the other must follow.
    const JsonObject spec{{u"instrument"_s, instrument}, {u"timeframe"_s, u"1m"_s}, {u"source"_s, u"exchange export"_s},
                          {u"adjustment"_s, u"raw-no-actions"_s}, {u"volume_unit"_s, u"base_quantity"_s},
                          {u"acquired_at"_s, u"2026-01-02T00:00:00Z"_s}, {u"performance_start"_s, u"2026-01-01T00:00:00Z"_s},
                          {u"sessions"_s, JsonArray{JsonObject{{u"open"_s, u"2026-01-01T00:00:00Z"_s},
                                                               {u"close"_s, u"2026-01-01T04:00:00Z"_s}}}},
                          {u"calendar_version"_s, 1}};
    test::runTask(datasets.importFile(test::writeFile(dir, u"bars.csv"_s, test::barsCsv(u"BTCUSDT"_s, 240)),
                                      QString::fromUtf8(Json::compact(spec))));
    test::runTask(datasets.select(datasets.items().at(0).toObject().value(u"dataset_id").toString()));
    bundle_.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
    // The sign-in has already installed a service; the new one takes over its storage, so it works
    // on the same account's data with the fixture's bundle.
    const std::shared_ptr<ZivApplicationService> installed = ZivApplicationBinding::service();
    ASSERT_NE(installed, nullptr);
    ZivApplicationBinding::publish(ZivApplicationService::create(
        bundle_.layout(), bundle_.manifest(u"tavrin-quant-engine-stand-in/1"_s), installed->storage()));

    ASSERT_TRUE(click(u"quant-section-我的策略"_s));
    ASSERT_TRUE(click(u"quant-new-strategy"_s));
    ASSERT_TRUE(click(u"quant-create-confirm"_s));
    FullDesktopQuantDashboardState &state = dashboard()->state();
    // A chosen strategy alone is not enough: the create dialog must be gone too before the
    // document is used.
    ASSERT_TRUE(frameUntil([&] { return !state.strategy().isEmpty() && !openDialog(); }));
    VisualStrategyDocument &document = state.documentFor(state.strategy());
    StrategyComposition *composition = document.composition();
    ASSERT_NE(composition, nullptr);
    // The drawing carries the new strategy's own project id, so replacing the composition does not
    // change which project its runs are listed under.
    JsonObject drawn = test::exampleMinuteComposition(composition->projectId());
    const JsonObject context = drawn.value(u"context").toObject();
    *composition = StrategyComposition::restore(drawn);

    // Kept in execution_ so that TearDown can delete it even when an assertion below ends the
    // test.
    auto *panel = new ZivCompositionExecution({composition, state.strategy(), false, false, {}, {}});
    execution_ = panel;
    panel->show();
    ASSERT_TRUE(frameUntil([&] { return ZivApplicationBinding::service() && panel->view().startEnabled; }));
    ASSERT_TRUE(click(u"composition-native-start"_s));
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
    // Both conditions are needed: the phase tells that the run ended, and the report is read
    // further down.
    ASSERT_TRUE(frameUntil([&] {
        const std::optional<JsonObject> &run = engine->liveRun();
        return run && run->value(u"phase") == JsonValue(u"completed"_s) && run->value(u"report").isObject();
    }));

    // Encoded after the run with no edit in between, so this text describes the very model that
    // ran.
    const QString contents = QString::fromUtf8(StrategyProjectFile::encode(document));
    MarketBacktestSource source(engine, contents, composition->projectId());
    const QList<JsonObject> runs = test::runTask(source.list());
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first().value(u"id"), engine->liveRun()->value(u"id"));
    const JsonObject record = test::runTask(source.load(runs.first().value(u"id").toString()));
    EXPECT_NO_THROW(MarketBacktestSubmission::validate(record, contents));
    // The record's final equity must be the engine's own figure, not one worked out again on the
    // way to the publication.
    const JsonObject report = engine->liveRun()->value(u"report").toObject();
    EXPECT_EQ(record.value(u"metrics").toObject().value(u"final_equity"), report.value(u"metrics").toObject().value(u"final_equity"));
    EXPECT_EQ(record.value(u"datasets").toArray().at(0).toObject().value(u"symbol"), JsonValue(u"BTCUSDT"_s));

    // Another project's source lists none; a model changed since the run refuses it.
    EXPECT_TRUE(test::runTask(MarketBacktestSource(engine, contents, u"other"_s).list()).isEmpty());
    // Only the fee in the context changes, to 37; graph and project id stay. The refusal below
    // therefore comes from the changed model and not from a run that belongs to another project.
    JsonObject changedContext = context;
    changedContext.insert(u"feeBps"_s, u"37"_s);
    drawn.insert(u"context"_s, changedContext);
    *composition = StrategyComposition::restore(drawn);
    // The composition was replaced in place, so the same document now encodes the edited model.
    const QString changed = QString::fromUtf8(StrategyProjectFile::encode(document));
    try {
        test::runTask(MarketBacktestSource(engine, changed, composition->projectId()).load(runs.first().value(u"id").toString()));
        // Reached only when load returned a record; the expected path leaves through the
        // StateError, whose text is compared word for word.
        ADD_FAILURE() << "a changed model took the run";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"模型已修改，请使用当前模型重新回测"_s);
    }
}

} // namespace
} // namespace tavrin
