#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QString>

#include <optional>

namespace tavrin {

// One order or position of the holding and history lists.
struct OrderItemDTO {
    std::optional<QString> tickerName{};
    std::optional<QString> tickerLogo{};
    std::optional<QString> orderId{};
    std::optional<QString> ticker{};
    std::optional<qint64> marketType{}; // enum MarketTypeEnum
    std::optional<qint64> orderType{}; // enum OrderTypeEnum
    std::optional<qint64> orderSide{}; // enum OrderSideEnum
    std::optional<Decimal> qty{};
    std::optional<Decimal> closeQty{};
    std::optional<Decimal> price{};
    std::optional<Decimal> fee{};
    std::optional<Decimal> marginAmount{};
    std::optional<Decimal> totalAmount{};
    std::optional<Decimal> marginRate{}; // a decimal here, an int in CreateOrderDTOO
    std::optional<Decimal> interestRate{};
    std::optional<Decimal> stopLose{}; // stop-loss price (the key is stopLose)
    std::optional<Decimal> stopProfit{}; // take-profit price
    std::optional<Decimal> profit{};
    std::optional<qint64> coinType{}; // enum CoinTypeEnum
    std::optional<Decimal> flowFee{};
    std::optional<Decimal> commission{};
    std::optional<bool> hasFollow{};
    std::optional<QString> followNickname{};
    std::optional<QString> followAvatar{};
    std::optional<qint64> gmtOpen{};  // milliseconds since the epoch (UTC)
    std::optional<qint64> gmtClose{}; // milliseconds since the epoch (UTC)
    std::optional<qint64> pricePrecision{}; // decimal places of prices
    std::optional<Decimal> closeFee{};
    std::optional<Decimal> closePrice{};

    static OrderItemDTO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
