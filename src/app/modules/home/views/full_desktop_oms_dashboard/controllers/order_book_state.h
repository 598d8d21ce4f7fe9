#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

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
    OrderBookState(QString symbol, MarketType market, std::function<void()> changed,
                   QuoteFeedServices services = QuoteFeedServices::app());
    ~OrderBookState();
    OrderBookState(const OrderBookState &) = delete;
    OrderBookState &operator=(const OrderBookState &) = delete;

    // Listens to the bus's depth and quote events and registers.
    void setUp();
    // Another instrument: the book empties at once and the depth
    // registration moves. The same pair changes nothing.
    void setInstrument(QString symbol, MarketType market);

    bool handleDepth(const MarketQuoteDepth &depth);
    bool handleQuote(const MarketQuoteItem &quote);

    OrderBookLayout layout(qreal availableHeight) const;

    // A level's quantity: "," removed, trimmed, read as a number; 0 when
    // it is none.
    static double volume(const QString &text);

    const QString &owner() const noexcept { return owner_; }
    const QString &symbol() const noexcept { return symbol_; }
    MarketType market() const noexcept { return market_; }
    const std::optional<MarketType> &depthChannel() const noexcept { return depthChannel_; }

private:
    void registerDepth(std::optional<MarketType> previousType);
    bool matches(qint64 marketCode, const QString &ticker) const;
    void sync() const;

    QString symbol_;
    MarketType market_;
    std::function<void()> changed_;
    QuoteFeedServices services_;
    QString owner_;
    QList<MarketQuoteDepthItem> asks_;
    QList<MarketQuoteDepthItem> bids_;
    std::optional<Decimal> lastPrice_;
    std::optional<MarketType> depthChannel_;
    std::vector<Subscription> subscriptions_;
    bool live_ = false;
};

} // namespace tavrin
