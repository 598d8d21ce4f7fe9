#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A floating profit update, carried by the profit-float event and kept by
// the wallet service: one order's float, or the floats of both accounts.
struct WsProfitFloatResponse {
    QString ticker{};  // "" in every builder
    QString orderId{}; // the order of a float frame, else ""
    Decimal profitFloat{}; // the order's floating profit
    Decimal usdtFloat{};   // floating profit of the USDT account
    Decimal usdFloat{};    // floating profit of the USD account
    QString market{}; // "" in every builder

    JsonObject toJson() const;
};

} // namespace tavrin
