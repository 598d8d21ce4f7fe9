#pragma once

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/modules/market/widgets/kline/controllers/scripted_pages.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin::test {

// A desktop candle chart of EURUSD on virtual time (2024-05-06 11:20 UTC),
// with its own preferences store, scripted pages and registry; the test
// makes the controller.
class DesktopChartFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        preferences = std::make_unique<KlinePreferences>(*store);
    }

    // Services on the fixture's pages, registry and preferences; studies are
    // not asked for.
    KLineLogic::Services services()
    {
        KLineLogic::Services services;
        services.requestPage = pages.function();
        services.requestStudies = [](const KLineListPtr &, const std::vector<int> &) {};
        services.registry = &registry;
        services.syncSubscriptions = [] {};
        services.preferences = preferences.get();
        return services;
    }

    // Registers the controller, which starts it, and runs what is due.
    void startChart(KlineTypeEnum period, KLineLogic::Services services)
    {
        if (logic)
            container.remove<KLineLogic>();
        KLineLogic::Options options{period};
        options.useDesktopPreferences = true;
        logic = container.put(
            std::make_shared<KLineLogic>(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")}, options, std::move(services)));
        clock.runPending();
    }

    VirtualClock clock{utc("2024-05-06T11:20:00Z")};
    Clock::Override use{clock};
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<KlinePreferences> preferences;
    ScriptedPages pages;
    MarketSubscriptionRegistry registry;
    DependencyContainer container;
    std::shared_ptr<KLineLogic> logic;
};

} // namespace tavrin::test
