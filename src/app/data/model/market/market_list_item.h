#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A row of the quote lists (market lists, search results, industry detail,
// stock workspace). The trends change in place as quotes arrive.
struct MarketListItem {
    QString logo{};
    QString ticker{};
    QString name{};
    Decimal percent{};
    Decimal change{};
    Decimal ask{};
    Decimal bid{};
    int askTrend = 0;       // last ask change: below 0 falling, 0 none, above 0 rising; not written
    int bidTrend = 0;       // the same for the bid; not written
    int pricePrecision = 0; // decimal places of the ticker's prices; not written

    JsonObject toJson() const;
};

} // namespace tavrin
