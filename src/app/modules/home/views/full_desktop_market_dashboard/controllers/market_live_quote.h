#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// One instrument of the market destination's lists: its figures as the
// list answered them, then as the live quotes move them.
struct MarketLiveQuote {
    QString ticker;
    QString name;
    // An image address; shown only when it is http(s).
    std::optional<QString> logo;
    std::optional<Decimal> price;
    std::optional<Decimal> change;
    std::optional<Decimal> percent;
    std::optional<Decimal> bid;
    std::optional<Decimal> ask;
    qint64 pricePrecision = 2;

    static MarketLiveQuote fromDto(const TickerListItemDTO &item);

    // The price is the ask while it is above zero, else the bid; the
    // precision stays as the list gave it.
    void update(const MarketQuoteItem &quote);
    // A change at or above zero (none counts as zero).
    bool rising() const;
    // "—" for none; else the value with the precision (0 to 8) decimals and
    // the suffix.
    QString format(const std::optional<Decimal> &value, const QString &suffix = {}) const;
};

} // namespace tavrin
