#pragma once

#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

struct MarketQuoteItem;

// One screener row, changed in place by the live quotes.
struct LiveMarketQuote {
    QString ticker;
    QString name;
    // An image address, shown only over http(s).
    std::optional<QString> logo;
    std::optional<Decimal> price;
    std::optional<Decimal> change;
    std::optional<Decimal> percent;
    std::optional<Decimal> bid;
    std::optional<Decimal> ask;
    qint64 pricePrecision = 2;

    static LiveMarketQuote fromDto(const TickerListItemDTO &item);
    // The live figures of a quote of this row's instrument; the precision
    // stays the list's.
    void update(const MarketQuoteItem &quote);

    // A change at or above zero (an absent one counts as zero).
    bool rising() const;
    // "—" for an absent value, else exactly `pricePrecision` decimals
    // (0 to 8), then the suffix; every column shares the one precision.
    QString format(const std::optional<Decimal> &value, const QString &suffix = {}) const;
};

} // namespace tavrin
