#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/order_side_enum.h"
#include "app/dataSdk/enums/order_type_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The body that places an order.
struct CreateOrderDTOO {
    std::optional<QString> ticker{}; // instrument code
    WireEnum<OrderTypeEnum> orderType{OrderTypeEnum::marketing};
    WireEnum<OrderSideEnum> orderSide{OrderSideEnum::sell};
    std::optional<Decimal> qty{};
    WireEnum<CoinTypeEnum> coinType{CoinTypeEnum::usd};
    WireEnum<WalletTypeEnum> walletType{WalletTypeEnum::spot}; // every sender writes the spot wallet
    std::optional<Decimal> price{};
    qint64 marginRate = 0; // the leverage multiple
    std::optional<Decimal> stopLoss{}; // stop-loss price; no value for none
    std::optional<Decimal> takeProfit{}; // take-profit price; no value for none
    std::optional<WireEnum<MarketTypeEnum>> marketType{}; // the instrument's market

    JsonObject toJson() const;
};

} // namespace tavrin
