#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/depth_book/controllers/depth_book.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// What the order book shows at one height.
struct OrderBookLayout {
    static constexpr int levels = 8;
    static constexpr qreal middleHeight = 32;

    // Top to bottom: the asks (the first received next to the middle row),
    // then the bids in the order received.
    QList<MarketQuoteDepthItem> asks;
    QList<MarketQuoteDepthItem> bids;
    // Each level's share of the largest quantity, in the same order.
    QList<double> askRatios;
    QList<double> bidRatios;
    std::optional<Decimal> middlePrice;
    qreal rowHeight = 0;
    // Shown instead of rows when there is no level.
    std::optional<QString> notice;

    // The middle price with 4 decimals, or "—".
    QString middleText() const;
};

// The order book of the trade desk's selected instrument: the last depth
// snapshot and the last quote's ask of the instrument. It subscribes the
// depth channel for crypto instruments only; other markets show depth that
// other owners subscribed. Every matching event counts as a change.
class OrderBookState {
public:
    OrderBookState(InstrumentKey instrument, std::function<void()> changed,
                   QuoteFeedServices services = QuoteFeedServices::app());

    // Listens to the bus's depth and quote events and registers.
    void setUp();
    // Another instrument: the book empties at once and the depth
    // registration moves. The same pair changes nothing.
    void setInstrument(InstrumentKey instrument);

    bool handleDepth(const MarketQuoteDepth &depth) { return book_.handleDepth(depth); }
    bool handleQuote(const MarketQuoteItem &quote);

    OrderBookLayout layout(qreal availableHeight) const;

    // A level's quantity as a bar length, read with thousands commas; 0
    // when it has none.
    static double volume(const std::optional<DepthVolume> &volume);

    const QString &owner() const noexcept { return book_.owner(); }
    const QString &symbol() const noexcept { return book_.symbol(); }
    MarketType market() const noexcept { return book_.market(); }
    const std::optional<MarketType> &depthChannel() const noexcept { return book_.channel(); }

private:
    std::function<void()> changed_;
    DepthBook book_;
    std::optional<Decimal> lastPrice_;
    Subscription quoteSubscription_;
};

} // namespace tavrin
