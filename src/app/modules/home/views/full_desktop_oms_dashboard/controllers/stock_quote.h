#pragma once

#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/utils/decimal/decimal.h"

#include <QString>

namespace tavrin {

// One watchlist row's figures; the price and percent follow the live quotes.
struct StockQuote {
    QString ticker;
    QString name;
    // A logo text of the instrument icon.
    QString logo;
    Decimal price;
    Decimal percent;
    qint64 pricePrecision = 2;
    MarketType market = MarketType::stock;

    static StockQuote fromDto(const TickerListItemDTO &item, MarketType market);

    // The price with exactly the precision (0 to 8) decimals.
    QString formattedPrice() const;
    // "+" above zero, the percent with 2 decimals, "%".
    QString formattedPercent() const;
    // A percent at or above zero.
    bool positive() const { return percent.sign() >= 0; }
    InstrumentKey instrument() const { return {market, ticker}; }
    QString quoteKey() const { return instrument().text(); }
};

} // namespace tavrin
