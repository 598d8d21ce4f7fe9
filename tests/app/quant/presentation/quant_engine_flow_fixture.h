/*
 * Runs the quant desktop flow with a substitute engine service in place of the one that sign-in
 * published. The service is reached through the static ZivApplicationBinding, so the helpers share
 * it without passing it around, and TearDown has to clear it. A flow shows the dashboard, imports
 * and selects bars while publishing the engine, draws a strategy, may widen its parameters, and
 * then starts the run. The strategy and start steps work by clicking visible widgets, so they need
 * the dashboard on screen first.
 */
#pragma once

#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"

namespace tavrin::test {

// The quant flow in Chinese with the engine service the account installed
// replaced, on its storage, by the bundled stand-in engine as the build lays
// it out beside the tests; the service is shut down at the end.
class QuantEngineFlowFixture : public QuantFlowFixture {
protected:
    using QuantFlowFixture::QuantFlowFixture;
    void SetUp() override
    {
        // The base signs in and installs the account's service first. The locale changes before a
        // test body can open a screen, and newExampleStrategy() looks up a control whose object
        // name contains Chinese text.
        QuantFlowFixture::SetUp();
        TranslationLocale::apply(AppLocale::fromName(QStringLiteral("zh_CN")));
    }
    void TearDown() override
    {
        // The screens go before the engine service they run on.
        delete window;
        // The base TearDown deletes window again, so the pointer must be null by then or the
        // widget would be freed twice.
        window = nullptr;
        settle();
        // The local shared_ptr keeps the service alive after the binding is emptied. Unpublishing
        // comes first, so nothing can fetch through the binding a service that is already shutting
        // down.
        if (const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service()) {
            ZivApplicationBinding::publish(nullptr);
            runTask(engine->shutdown());
        }
        TranslationLocale::apply(before_.value_or(TranslationLocale::fallback()));
        QuantFlowFixture::TearDown();
    }

    void publishStandInEngine()
    {
        // The engine file goes into the bundle before the layout and manifest are requested for
        // the new service.
        bundle_.placeEngine(buildPath(QStringLiteral("bundle/MacOS/zoz-ozadeve-dezi")));
        const std::shared_ptr<ZivApplicationService> installed = ZivApplicationBinding::service();
        // There must be an installed service to take the storage from. The base SetUp asks for one
        // with publishEngine = true.
        ASSERT_NE(installed, nullptr);
        ZivApplicationBinding::publish(ZivApplicationService::create(
            bundle_.layout(), bundle_.manifest(QStringLiteral("tavrin-quant-engine-stand-in/1")), installed->storage()));
    }

    FullDesktopQuantDashboard *dashboard() const
    {
        // Null while no visible dashboard exists, because named() skips hidden widgets.
        return named<FullDesktopQuantDashboard>(QStringLiteral("fullDesktopQuantDashboard"));
    }

    // The bars runs freeze, imported into the account's datasets and
    // selected, then the stand-in engine published.
    void selectBarsAndPublishEngine(int bars, const QString &sessionClose)
    {
        QuantDatasetRepository &datasets = host->service()->datasets();
        // importMinuteBars() finds the new dataset by comparing ids before and after the import,
        // so a list still loading could make an old dataset look new.
        ASSERT_TRUE(frameUntil([&] { return datasets.loaded(); }));
        // The price is in cents, so 10000 means 100.00. The session close should match the bar
        // count, as in the base default of 240 minute bars closing at 04:00.
        const QString id = importMinuteBars(QStringLiteral("bars.csv"), 10000, bars, sessionClose);
        // A fatal assertion leaves just this function, so a caller that must not go on has to
        // check for the failure itself.
        ASSERT_FALSE(id.isEmpty()) << "the bars were not imported";
        runTask(datasets.select(id));
        publishStandInEngine();
    }

    // A new strategy of "我的策略", drawn as the example EMA cross on the
    // imported bars; none when it could not be made.
    StrategyComposition *newExampleStrategy()
    {
        // Each click waits for its control to appear, and the first one that fails skips the rest.
        // The reason is dropped and the caller sees a null pointer.
        if (!click(QStringLiteral("quant-section-我的策略")) || !click(QStringLiteral("quant-new-strategy"))
            || !click(QStringLiteral("quant-create-confirm")))
            return nullptr;
        FullDesktopQuantDashboardState &state = dashboard()->state();
        // Both conditions matter: the new strategy must be the current one, and the creation
        // dialog must be gone before the drawing goes on.
        if (!frameUntil([&] { return !state.strategy().isEmpty() && !openDialog(); }))
            return nullptr;
        StrategyComposition *composition = state.documentFor(state.strategy()).composition();
        if (!composition)
            return nullptr;
        JsonObject drawn = strategyFixture(QStringLiteral("graphs/example.json"));
        // The example brings its own project id. Taking over the new strategy's id keeps the
        // restored composition tied to the document it is written into.
        drawn.insert(QStringLiteral("projectId"), composition->projectId());
        JsonObject context = drawn.value(QStringLiteral("context")).toObject();
        // Symbol and timeframe have to match the imported dataset, which holds one-minute BTCUSDT
        // bars.
        context.insert(QStringLiteral("symbol"), QStringLiteral("BTCUSDT"));
        context.insert(QStringLiteral("timeframe"), QStringLiteral("1m"));
        drawn.insert(QStringLiteral("context"), context);
        *composition = StrategyComposition::restore(drawn);
        // Points at the composition inside the dashboard's document, overwritten in place, so the
        // caller must not delete it.
        return composition;
    }

    // "composition-native-start" pressed, until the engine's run completes.
    ::testing::AssertionResult startEngineRun()
    {
        // Read before the click, so the wait watches the service that was published when the run
        // was started. An engine must be published by then.
        const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
        if (!click(QStringLiteral("composition-native-start")))
            return ::testing::AssertionFailure() << "the start is not shown or not enabled";
        // A run that ends in another phase does not stop the wait early. It lasts until
        // frameUntil() gives up, and the engine's last failure is then added to the message.
        if (frameUntil([&] {
                const std::optional<JsonObject> &run = engine->liveRun();
                return run && run->value(QStringLiteral("phase")) == JsonValue(QStringLiteral("completed"));
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the run did not complete: " << (engine->lastFailure() ? engine->lastFailure()->toStdString() : std::string());
    }

    // An optimisation of both periods over two values each, four trials.
    static void optimiseBothPeriodsOverTwoValues(StrategyComposition &composition)
    {
        // Two fast periods (20, 21) times two slow ones (60, 61) make 4 combinations, which the
        // trial limit just covers.
        CompositionContextConfiguration::configure(composition, QStringLiteral("maxTrials"), QStringLiteral("4"));
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(QStringLiteral("fast_period")),
                                                   QStringLiteral("maximum"), QStringLiteral("21"));
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(QStringLiteral("slow_period")),
                                                   QStringLiteral("maximum"), QStringLiteral("61"));
        // Each minimum is set after its own maximum, so 60 is applied when the upper bound is
        // already 61.
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(QStringLiteral("slow_period")),
                                                   QStringLiteral("minimum"), QStringLiteral("60"));
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(QStringLiteral("fast_period")),
                                                   QStringLiteral("minimum"), QStringLiteral("20"));
    }

    // Initialised when the fixture is constructed, before SetUp() changes the locale, so it holds
    // the one to restore.
    std::optional<AppLocale> before_ = TranslationLocale::current();
    // As a member it outlives TearDown(), so the bundle is still there while the engine shuts
    // down.
    ZivBundleFixture bundle_;
};

} // namespace tavrin::test
