#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/order_side_enum.h"
#include "app/dataSdk/enums/order_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/money/money.h"
#include "app/utils/money/order_id.h"
#include "app/utils/money/price.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QString>

#include <optional>

namespace tavrin {

// One order or position of the holding and history lists, its codes,
// prices, sizes, amounts and id decoded into their types where it is read.
// The amounts are in the coin of coinType, which they are read with.
struct OrderItemDTO {
    std::optional<QString> tickerName{};
    std::optional<QString> tickerLogo{};
    std::optional<OrderId> orderId{};
    std::optional<QString> ticker{};
    std::optional<WireEnum<MarketTypeEnum>> marketType{};
    std::optional<WireEnum<OrderTypeEnum>> orderType{};
    std::optional<WireEnum<OrderSideEnum>> orderSide{};
    std::optional<Quantity> qty{};
    std::optional<Quantity> closeQty{};
    std::optional<Price> price{};
    std::optional<Money> fee{};
    std::optional<Money> marginAmount{};
    std::optional<Money> totalAmount{};
    std::optional<Decimal> marginRate{}; // a decimal here, an int in CreateOrderDTOO
    std::optional<Decimal> interestRate{};
    std::optional<Price> stopLose{}; // stop-loss price (the key is stopLose)
    std::optional<Price> stopProfit{}; // take-profit price
    std::optional<Money> profit{};
    std::optional<WireEnum<CoinTypeEnum>> coinType{};
    std::optional<Money> flowFee{};
    std::optional<Money> commission{};
    std::optional<bool> hasFollow{};
    std::optional<QString> followNickname{};
    std::optional<QString> followAvatar{};
    std::optional<qint64> gmtOpen{};  // milliseconds since the epoch (UTC)
    std::optional<qint64> gmtClose{}; // milliseconds since the epoch (UTC)
    std::optional<qint64> pricePrecision{}; // decimal places of prices
    std::optional<Money> closeFee{};
    std::optional<Price> closePrice{};

    static OrderItemDTO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
