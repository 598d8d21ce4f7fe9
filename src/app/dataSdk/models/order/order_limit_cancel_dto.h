#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Withdraws a pending limit order.
struct OrderLimitCancelDTO {
    std::optional<QString> userId{}; // set by no sender
    std::optional<QString> orderId{}; // the pending order

    JsonObject toJson() const;
};

} // namespace tavrin
