/*
 * Keeps one view's tickers in a shared registry under the view's owner id. registerFor enters
 * them, and unregisterFrom or release takes them out. depthMarket_ remembers the depth channel in
 * use, so dropDepth can remove it without being told the market. The registry is changed first and
 * sync follows, because the sender works from the registry's lists.
 */
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"

#include <algorithm>
#include <utility>

namespace tavrin {

QuoteFeedServices QuoteFeedServices::app()
{
    QuoteFeedServices services;
    services.registry = &MarketSubscriptionRegistry::instance();
    services.syncSubscriptions = [] { MarketDataSender::instance().syncSubscriptions(); };
    services.marketHasDepth = [](MarketType market) {
        // Looked up on each call, so a page service registered later is still found.
        const auto pages = DependencyContainer::instance().tryFind<PageService>();
        return pages && pages->checkMarketHasDepth(market);
    };
    return services;
}

QuoteFeed::QuoteFeed(QStringView ownerPrefix, QuoteFeedServices services)
    : ownerId_(marketDataOwnerKey(ownerPrefix.toString())), services_(std::move(services))
{
    // Later calls use the registry without a null check.
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

// Destruction removes no registration; that takes unregisterFrom or release.
QuoteFeed::~QuoteFeed() = default;

// Drops only the earlier depth registration. One on another market's quote channel stays until it
// is unregistered for that market.
void QuoteFeed::registerFor(const InstrumentKey &instrument, bool withDepth)
{
    const QString &ticker = instrument.ticker;
    const MarketType market = instrument.market;
    dropDepth();
    services_.registry->registerTickers(ownerId_, market, ticker.isEmpty() ? QStringList{} : QStringList{ticker});
    const std::optional<MarketType> depth = depthType(market);
    if (withDepth && !ticker.isEmpty() && depth && services_.marketHasDepth && services_.marketHasDepth(market)) {
        depthMarket_ = *depth;
        services_.registry->registerTickers(ownerId_, *depth, {ticker});
    }
    sync();
}

void QuoteFeed::unregisterFrom(MarketType market)
{
    services_.registry->unregister(ownerId_, market);
    dropDepth();
}

void QuoteFeed::release(MarketType market)
{
    // Leaves the sync to the caller in unregisterFrom, so a caller that registers again right away
    // syncs just once.
    unregisterFrom(market);
    sync();
}

bool QuoteFeed::matches(WireEnum<MarketTypeEnum> marketCode, const QString &eventTicker,
                        const InstrumentKey &instrument)
{
    return eventTicker == instrument.ticker && carries(instrument.market, marketCode);
}

void QuoteFeed::dropDepth()
{
    // The exchange empties depthMarket_ while handing over its old value, so a second call does
    // nothing.
    if (depthMarket_)
        services_.registry->unregister(ownerId_, *std::exchange(depthMarket_, std::nullopt));
}

void QuoteFeed::sync()
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

} // namespace tavrin
