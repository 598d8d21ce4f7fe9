#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an order frame that reports an order the server refused
// to create. Every field may be absent.
struct OrderCreateFailDTO {
    std::optional<OrderId> orderId;
    std::optional<QString> reason;
    std::optional<QString> symbol;
    std::optional<qint64> errorCode;

    // "errorCode" must be a JSON number (truncated toward zero); texts take
    // the text form of any value. Throws FormatException otherwise.
    static OrderCreateFailDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
