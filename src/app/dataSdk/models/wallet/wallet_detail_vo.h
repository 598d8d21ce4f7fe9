#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/money.h"

#include <QString>

#include <optional>

namespace tavrin {

// One account of the trading wallet: its amounts, all in its coin.
struct WalletAccount {
    Coin coin;
    std::optional<Money> amount{}; // total
    std::optional<Money> freezeAmount{}; // frozen
    std::optional<Money> marginAmount{}; // held as margin
    std::optional<Money> availableBalance{}; // available
    std::optional<Money> floatingPnl{}; // floating profit and loss

    // An amount of the account, or zero in its coin when the wallet gave none.
    Money orZero(const std::optional<Money> &held) const { return held.value_or(Money::zero(coin)); }
};

// The trading wallet. Keys without a prefix hold the USDT side of the
// account, keys with the prefix usd the USD side; each amount is read in
// the coin its key names.
struct WalletDetailVO {
    std::optional<QString> walletNumber{};
    std::optional<Money> amount{}; // USDT: total
    std::optional<Money> freezeAmount{}; // USDT: frozen
    std::optional<Money> marginAmount{}; // USDT: held as margin
    std::optional<Money> availableBalance{}; // USDT: available
    std::optional<Money> floatingPnl{}; // USDT: floating profit and loss
    std::optional<Money> usdAmount{}; // USD: total
    std::optional<Money> usdFreezeAmount{}; // USD: frozen
    std::optional<Money> usdMarginAmount{}; // USD: held as margin
    std::optional<Money> usdAvailableBalance{}; // USD: available
    std::optional<Money> usdFloatingPnl{}; // USD: floating profit and loss

    // The side of the wallet in coin: the usd keys for USD, the others for
    // USDT.
    WalletAccount account(CoinType coin) const;

    static WalletDetailVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
