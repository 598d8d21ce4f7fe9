#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One market's display styles.
struct MarketStyleDTO {
    std::optional<bool> klineStyle{}; // the market has candlestick charts
    std::optional<QString> listStyle{}; // the quote-list layout: "v1", "v2" or "v3"
    std::optional<bool> depthStyle{}; // the market has order-book depth

    static MarketStyleDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
