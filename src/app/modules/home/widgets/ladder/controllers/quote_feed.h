#pragma once

#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/enums/market_type.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tavrin {

class MarketSubscriptionRegistry;

// What a quote view needs of the application to follow one instrument.
struct QuoteFeedServices {
    MarketSubscriptionRegistry *registry = nullptr;
    // Asks the market-data sender to send the registry's lists again.
    std::function<void()> syncSubscriptions;
    // Whether the market shows an order book; none without a page service.
    std::function<bool(MarketType)> marketHasDepth;

    // The process's registry and sender, and the page service of the
    // dependency container when one is registered.
    static QuoteFeedServices app();
};

// The quote and depth registrations of one quote view under its own owner
// id: the instrument's ticker on its market channel and, when asked and the
// market shows an order book, on the market's depth channel.
class QuoteFeed {
public:
    // The owner id is the prefix followed by a microsecond time stamp
    // (distinct for views made within one millisecond).
    QuoteFeed(QStringView ownerPrefix, QuoteFeedServices services);
    ~QuoteFeed();
    QuoteFeed(const QuoteFeed &) = delete;
    QuoteFeed &operator=(const QuoteFeed &) = delete;

    // Registers the ticker (an empty ticker: an empty list) for its market,
    // and for the market's depth channel when withDepth holds and the market
    // has an order book; then synchronises.
    void registerFor(const InstrumentKey &instrument, bool withDepth);
    // Removes the owner from the market and from the depth channel.
    void unregisterFrom(MarketType market);
    // unregisterFrom, then synchronises.
    void release(MarketType market);

    const QString &ownerId() const noexcept { return ownerId_; }
    const std::optional<MarketType> &depthMarket() const noexcept { return depthMarket_; }

    // A quote or depth event counts for a view when its ticker and its
    // market code match; a channel without a market code, and a code this
    // terminal does not know, match nothing.
    static bool matches(WireEnum<MarketTypeEnum> marketCode, const QString &eventTicker,
                        const InstrumentKey &instrument);

private:
    void dropDepth();
    void sync();

    QString ownerId_;
    QuoteFeedServices services_;
    std::optional<MarketType> depthMarket_;
};

} // namespace tavrin
