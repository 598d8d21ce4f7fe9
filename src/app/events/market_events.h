#pragma once

// The market events of the event bus: live quotes and order books from the
// market-data frames, and what the market views tell each other.

#include "app/data/model/market/k_line_frame.h"
#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/utils/event_bus/app_event.h"

#include <QString>

#include <utility>

namespace tavrin {

// One quote. Fired at the rate of the feed: one object serves every listener.
struct MarketQuoteEvent final : AppEvent {
    explicit MarketQuoteEvent(MarketQuoteItem data) : data(std::move(data)) {}
    MarketQuoteItem data;
};

// One order-book snapshot.
struct MarketQuoteDepthEvent final : AppEvent {
    explicit MarketQuoteDepthEvent(MarketQuoteDepth data) : data(std::move(data)) {}
    MarketQuoteDepth data;
};

// A ticker's favourite mark changed (once the server confirmed it).
struct TickerFavoriteChangedEvent final : AppEvent {
    TickerFavoriteChangedEvent(QString ticker, MarketType market, bool isFavorite)
        : ticker(std::move(ticker)), market(market), isFavorite(isFavorite)
    {
    }
    QString ticker;
    MarketType market;
    bool isFavorite;
};

// The last candle, updated from a quote.
struct KLineFrameEvent final : AppEvent {
    explicit KLineFrameEvent(KLineFrame frame) : frame(std::move(frame)) {}
    KLineFrame frame;
};

// The last candle was updated, so its high and low may have changed.
struct KlineHighLowEvent final : AppEvent {};

} // namespace tavrin
