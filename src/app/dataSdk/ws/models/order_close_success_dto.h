#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <optional>

namespace tavrin {

// The content of an order frame that reports a closed order.
struct OrderCloseSuccessDTO {
    std::optional<OrderId> orderId;

    static OrderCloseSuccessDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
