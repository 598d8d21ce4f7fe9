#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"

#include <QString>

#include <optional>

namespace tavrin {

// One quote of the bottom bar's strip, with its texts formatted.
struct BottomBarQuote {
    QString ticker;
    QString price;
    QString percent;
    // The change is at least zero.
    bool isUp = true;
    std::optional<MarketTypeEnum> market;
    // The display name (indices only).
    std::optional<QString> name;
    // Price decimals as the list delivered them.
    std::optional<qint64> precision;

    // The em dash for no price or one at most zero; otherwise the price
    // with `precision` decimals (2 when absent), clamped to 0 .. 8.
    static QString formatPrice(const std::optional<Decimal> &price, const std::optional<qint64> &precision);
    // The em dash when absent; otherwise "+" for zero and above, two
    // decimals and "%".
    static QString formatPercent(const std::optional<Decimal> &percent);
    // A list row as a quote: the ask when above zero, else the bid; an
    // index row is of the indices market and keeps its name.
    static BottomBarQuote fromDto(const TickerListItemDTO &row, bool isIndex = false);

    friend bool operator==(const BottomBarQuote &, const BottomBarQuote &) = default;
};

} // namespace tavrin
