#pragma once

#include "app/data/providers/api_provider_fixture.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/services/page/page_service.h"
#include "app/utils/clock/virtual_clock.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

namespace tavrin::test {

// The market detail page's tests: the application API on the local back
// end with a maker whose crypto and forex markets have depth (and, to keep
// the page light, no charts), a page service that knows it, and a logic
// per test registered as the route's binding does.
class MarketDetailPageFixture : public ApiProviderFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<MarketDetailLogic> openLogic(MarketType market, const QString &ticker, MarketListItem row = {});

    // Levels priced from the first price upward by one tick each, with the
    // given volume texts (nullptr: no volume).
    static QList<MarketQuoteDepthItem> levels(double firstPrice, std::initializer_list<const char *> volumes);
    static QList<MarketQuoteDepthItem> levelCount(int count, double firstPrice = 100);
    // Delivers an order-book frame for the logic's instrument.
    void pushDepth(const MarketDetailLogic &logic, QList<MarketQuoteDepthItem> asks, QList<MarketQuoteDepthItem> bids);
    // Delivers every event fired before this call.
    static void drainBus();
    // Runs display frames (20 ms of the test's clock each, posted events
    // between them) until the condition holds; false after 15 s real time.
    bool frameUntil(const std::function<bool()> &condition);

    // A drag down from near the top of a scrolled view, let go past the
    // pull to refresh's threshold.
    static void pullDown(QWidget &viewport);

    // A top-level window of the size holding the page, shown offscreen.
    static std::unique_ptr<QWidget> windowOf(QWidget *page, int width, int height);

    // The process's key-value store, which the services read.
    DesktopStoreScope storeScope;
    // The panels' frames and animations run on this clock.
    VirtualClock clock;
    Clock::Override useClock{clock};
    std::shared_ptr<PageService> pages;
    MarketSubscriptionRegistry registry;
};

} // namespace tavrin::test
