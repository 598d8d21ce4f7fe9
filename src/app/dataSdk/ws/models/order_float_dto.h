#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an order frame that reports an order's floating profit.
// Every field may be absent.
struct OrderFloatDTO {
    std::optional<QString> orderId;
    std::optional<Decimal> floatProfit;
    std::optional<QString> marginRatio;
    std::optional<bool> marginWarning;

    // "floatProfit" is the exact decimal of the value's text form (a JSON
    // number keeps its written digits); "marginWarning" must be a JSON
    // boolean. Throws FormatException otherwise.
    static OrderFloatDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
