#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <optional>

namespace tavrin {

// The content of an order frame that reports a partial close of an order.
struct OrderReducedDTO {
    std::optional<OrderId> orderId;
    std::optional<Decimal> qty; // the quantity taken off the order

    static OrderReducedDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
