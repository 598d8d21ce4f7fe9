#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Closes (part of) a position.
struct OrderCloseDTO {
    std::optional<QString> userId{}; // set by no sender
    std::optional<QString> orderId{}; // the position to close
    std::optional<Decimal> qty{}; // the quantity to close

    JsonObject toJson() const;
};

} // namespace tavrin
