#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// The filter of the holding and history order lists and of the history
// total.
struct OrderQueryDTO {
    std::optional<qint64> walletType{}; // enum WalletTypeEnum
    std::optional<qint64> marketType{}; // enum MarketTypeEnum
    std::optional<qint64> orderType{}; // enum OrderTypeEnum: 0 open positions, 1 pending limit orders
    qint64 coinType = 0; // enum CoinTypeEnum
    std::optional<qint64> orderSide{}; // enum OrderSideEnum
    std::optional<QDateTime> startTime{};
    std::optional<QDateTime> endTime{};

    JsonObject toJson() const;
};

} // namespace tavrin
