#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/money.h"
#include "app/utils/money/order_id.h"

#include <QString>

namespace tavrin {

// A floating profit update, carried by the profit-float event and kept by
// the wallet service: one order's float, or the floats of both accounts.
struct WsProfitFloatResponse {
    QString ticker{};  // "" in every builder
    OrderId orderId{}; // the order of a float frame, else empty
    // The order's floating profit. The frame does not say its coin, so it
    // is in no coin (the empty coin): it takes the coin of what it is added
    // to, the amounts of the order it names.
    Money profitFloat{};
    Money usdtFloat{Money::zero(Coin::usdt())}; // floating profit of the USDT account
    Money usdFloat{Money::zero(Coin::usd())};   // floating profit of the USD account
    QString market{}; // "" in every builder

    // The float of the account in coin: usdFloat for USD, usdtFloat for
    // USDT.
    const Money &accountFloat(CoinType coin) const { return coin == CoinType::usd ? usdFloat : usdtFloat; }

    JsonObject toJson() const;
};

} // namespace tavrin
