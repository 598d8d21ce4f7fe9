#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/money/money.h"
#include "app/utils/money/order_id.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an order frame that reports an order's floating profit.
// Every field may be absent.
struct OrderFloatDTO {
    std::optional<OrderId> orderId;
    // The frame names no coin: the float is in no coin (the empty coin), so
    // it takes the coin of the order's amounts it is added to.
    std::optional<Money> floatProfit;
    std::optional<QString> marginRatio;
    std::optional<bool> marginWarning;

    // "floatProfit" is the exact decimal of the value's text form (a JSON
    // number keeps its written digits); "marginWarning" must be a JSON
    // boolean. Throws FormatException otherwise.
    static OrderFloatDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
