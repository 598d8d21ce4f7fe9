#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/money/order_id.h"
#include "app/utils/money/price.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Changes a position's stops or a pending order's limit price.
struct OrderUpdateDTO {
    std::optional<UserId> userId{}; // set by no sender
    std::optional<OrderId> orderId{};
    std::optional<Quantity> qty{}; // set by no sender
    std::optional<Price> price{}; // new limit price of a pending order
    std::optional<Price> stopLose{}; // new stop-loss price (the key is stopLose)
    std::optional<Price> stopProfit{}; // new take-profit price
    std::optional<bool> clearStopLoss{}; // true removes the stop-loss
    std::optional<bool> clearTakeProfit{}; // true removes the take-profit

    JsonObject toJson() const;
};

} // namespace tavrin
