#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The trading wallet. Keys without a prefix hold the USDT side of the
// account, keys with the prefix usd the USD side.
struct WalletDetailVO {
    std::optional<QString> walletNumber{};
    std::optional<Decimal> amount{}; // USDT: total
    std::optional<Decimal> freezeAmount{}; // USDT: frozen
    std::optional<Decimal> marginAmount{}; // USDT: held as margin
    std::optional<Decimal> availableBalance{}; // USDT: available
    std::optional<Decimal> floatingPnl{}; // USDT: floating profit and loss
    std::optional<Decimal> usdAmount{}; // USD: total
    std::optional<Decimal> usdFreezeAmount{}; // USD: frozen
    std::optional<Decimal> usdMarginAmount{}; // USD: held as margin
    std::optional<Decimal> usdAvailableBalance{}; // USD: available
    std::optional<Decimal> usdFloatingPnl{}; // USD: floating profit and loss

    static WalletDetailVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
