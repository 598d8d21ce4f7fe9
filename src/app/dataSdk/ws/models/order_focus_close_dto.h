#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an order frame that reports a forced close of a position.
// Every field is a text and may be absent.
struct OrderFocusCloseDTO {
    std::optional<QString> orderId;
    std::optional<QString> reason;
    std::optional<QString> closePrice;
    std::optional<QString> loss;

    static OrderFocusCloseDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
