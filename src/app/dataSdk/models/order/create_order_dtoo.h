#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The body that places an order.
struct CreateOrderDTOO {
    std::optional<QString> ticker{}; // instrument code
    qint64 orderType = 0; // enum OrderTypeEnum: 0 market order, 1 limit order
    qint64 orderSide = 0; // enum OrderSideEnum: 0 sell, 1 buy
    std::optional<Decimal> qty{};
    qint64 coinType = 0; // enum CoinTypeEnum: 0 usd, 100 usdt
    qint64 walletType = 0; // enum WalletTypeEnum; every sender writes 0
    std::optional<Decimal> price{};
    qint64 marginRate = 0; // the leverage multiple
    std::optional<Decimal> stopLoss{}; // stop-loss price; no value for none
    std::optional<Decimal> takeProfit{}; // take-profit price; no value for none
    std::optional<qint64> marketType{}; // enum MarketTypeEnum: the instrument's market

    JsonObject toJson() const;
};

} // namespace tavrin
