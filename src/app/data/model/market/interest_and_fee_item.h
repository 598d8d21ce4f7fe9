#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The funding and fee line of the market detail page.
struct InterestAndFeeItem {
    QString market{}; // always ""
    QString buyFundRate = QStringLiteral("0.00");  // buy funding rate, 2 decimal places
    QString sellFundRate = QStringLiteral("0.00"); // sell funding rate, 2 decimal places
    Decimal fee{};      // opening fee
    Decimal closeFee{}; // closing fee

    JsonObject toJson() const;
};

} // namespace tavrin
