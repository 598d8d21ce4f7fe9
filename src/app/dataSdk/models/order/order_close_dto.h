#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/money/order_id.h"
#include "app/utils/money/quantity.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Closes (part of) a position.
struct OrderCloseDTO {
    std::optional<UserId> userId{}; // set by no sender
    std::optional<OrderId> orderId{}; // the position to close
    std::optional<Quantity> qty{}; // the quantity to close

    JsonObject toJson() const;
};

} // namespace tavrin
