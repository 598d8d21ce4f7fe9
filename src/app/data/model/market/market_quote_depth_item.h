#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One price level of an order book. The price ladder also builds empty
// levels (price 0, no volume).
struct MarketQuoteDepthItem {
    Decimal price{};                 // required: a number or a decimal text
    std::optional<QString> volume{}; // the value's text form

    static MarketQuoteDepthItem fromJson(const JsonObject &json);
    JsonObject toJson() const;

    friend bool operator==(const MarketQuoteDepthItem &, const MarketQuoteDepthItem &) = default;
};

} // namespace tavrin
