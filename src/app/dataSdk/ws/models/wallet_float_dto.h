#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an order frame that reports the floating profit of the
// user's wallets. Every field may be absent.
struct WalletFloatDTO {
    std::optional<QString> userId;
    std::optional<qint64> walletType;
    std::optional<Decimal> floatProfit;    // of the USDT wallet
    std::optional<Decimal> usdFloatProfit; // of the USD wallet

    static WalletFloatDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
