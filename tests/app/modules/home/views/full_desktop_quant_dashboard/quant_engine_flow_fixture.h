#pragma once

#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"

namespace tavrin::test {

// The quant dashboard signed in to the local back end in Chinese, with the
// account's quant service and the bundled engine published on the
// account's storage: what the flows that run a strategy on the engine
// share.
class QuantEngineFlowFixture : public QuantFlowFixture {
protected:
    void SetUp() override
    {
        QuantFlowFixture::SetUp();
        TranslationLocale::apply(AppLocale::fromName(QStringLiteral("zh_CN")));
    }
    void TearDown() override
    {
        delete window;
        window = nullptr;
        settle();
        if (const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service()) {
            ZivApplicationBinding::publish(nullptr);
            runTask(engine->shutdown());
        }
        TranslationLocale::apply(before_.value_or(TranslationLocale::fallback()));
        QuantFlowFixture::TearDown();
    }

    FullDesktopQuantDashboard *dashboard() const
    {
        return named<FullDesktopQuantDashboard>(QStringLiteral("fullDesktopQuantDashboard"));
    }

    // The workbench on the quant destination once its service is there.
    ::testing::AssertionResult openDashboard(QSize size)
    {
        FullDesktopHomeSlots homeSlots;
        FullDesktopQuantDashboard::install(homeSlots, std::make_shared<MemoryWorkspaceStore>());
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        home = new FullDesktopHomeView(std::move(homeSlots), {}, window);
        column->addWidget(home);
        window->resize(size);
        window->show();
        home->selectDestination(QStringLiteral("algo_trade"));
        if (!frameUntil([&] { return dashboard() && dashboard()->isVisible() && host->service(); }))
            return ::testing::AssertionFailure() << "the quant destination did not open";
        return ::testing::AssertionSuccess();
    }

    // The bars runs freeze: minute bars of BTCUSDT from 2026-01-01, imported
    // into the account's datasets and selected; then the account's engine
    // service, on its own storage, over the bundled engine as the build lays
    // it out beside the test.
    ::testing::AssertionResult selectBarsAndPublishEngine(int bars, const QString &sessionClose)
    {
        QuantDatasetRepository &datasets = host->service()->datasets();
        if (!frameUntil([&] { return datasets.loaded(); }))
            return ::testing::AssertionFailure() << "the datasets did not load";
        const QString file = writeFile(dir, QStringLiteral("bars.csv"), barsCsv(QStringLiteral("BTCUSDT"), bars));
        const JsonObject spec = minuteBarsSpec(QStringLiteral("BTCUSDT"), QStringLiteral("2026-01-01T00:00:00Z"),
                                               sessionClose, QStringLiteral("2026-01-02T00:00:00Z"));
        runTask(datasets.importFile(file, QString::fromUtf8(Json::compact(spec))));
        if (datasets.items().size() != 1)
            return ::testing::AssertionFailure() << "the bars were not imported";
        runTask(datasets.select(datasets.items().at(0).toObject().value(QStringLiteral("dataset_id")).toString()));
        bundle_.placeEngine(buildPath(QStringLiteral("bundle/MacOS/zoz-ozadeve-dezi")));
        const std::shared_ptr<ZivApplicationService> installed = ZivApplicationBinding::service();
        if (!installed)
            return ::testing::AssertionFailure() << "no engine service was installed";
        ZivApplicationBinding::publish(ZivApplicationService::create(
            bundle_.layout(), bundle_.manifest(QStringLiteral("tavrin-quant-engine-stand-in/1")), installed->storage()));
        return ::testing::AssertionSuccess();
    }

    // A new strategy of "我的策略", drawn as the example EMA cross on the
    // imported bars; none when it could not be made.
    StrategyComposition *newExampleStrategy()
    {
        if (!click(QStringLiteral("quant-section-我的策略")) || !click(QStringLiteral("quant-new-strategy"))
            || !click(QStringLiteral("quant-create-confirm")))
            return nullptr;
        FullDesktopQuantDashboardState &state = dashboard()->state();
        if (!frameUntil([&] { return !state.strategy().isEmpty() && !openDialog(); }))
            return nullptr;
        StrategyComposition *composition = state.documentFor(state.strategy()).composition();
        if (!composition)
            return nullptr;
        JsonObject drawn = strategyFixture(QStringLiteral("graphs/example.json"));
        drawn.insert(QStringLiteral("projectId"), composition->projectId());
        JsonObject context = drawn.value(QStringLiteral("context")).toObject();
        context.insert(QStringLiteral("symbol"), QStringLiteral("BTCUSDT"));
        context.insert(QStringLiteral("timeframe"), QStringLiteral("1m"));
        drawn.insert(QStringLiteral("context"), context);
        *composition = StrategyComposition::restore(drawn);
        return composition;
    }

private:
    std::optional<AppLocale> before_ = TranslationLocale::current();
    ZivBundleFixture bundle_;
};

} // namespace tavrin::test
