#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/order_side_enum.h"
#include "app/dataSdk/enums/order_type_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// The filter of the holding and history order lists and of the history
// total.
struct OrderQueryDTO {
    std::optional<WireEnum<WalletTypeEnum>> walletType{};
    std::optional<WireEnum<MarketTypeEnum>> marketType{};
    std::optional<WireEnum<OrderTypeEnum>> orderType{}; // market: open positions, limit: pending limit orders
    WireEnum<CoinTypeEnum> coinType{CoinTypeEnum::usd};
    std::optional<WireEnum<OrderSideEnum>> orderSide{};
    std::optional<QDateTime> startTime{};
    std::optional<QDateTime> endTime{};

    JsonObject toJson() const;
};

} // namespace tavrin
