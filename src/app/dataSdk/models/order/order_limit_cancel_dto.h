#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <QString>

#include <optional>

namespace tavrin {

// Withdraws a pending limit order.
struct OrderLimitCancelDTO {
    std::optional<UserId> userId{}; // set by no sender
    std::optional<OrderId> orderId{}; // the pending order

    JsonObject toJson() const;
};

} // namespace tavrin
