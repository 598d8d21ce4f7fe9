#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One pilot found by name.
struct PilotSearchResultVO {
    std::optional<QString> id{};
    std::optional<QString> userName{};
    // image address
    std::optional<QString> avatar{};
    // share of the followers' profit that the pilot takes
    std::optional<Decimal> profitShareRate{};
    std::optional<Decimal> totalProfit{};
    std::optional<Decimal> tradingProfit{};
    // the signed-in user follows this pilot
    std::optional<bool> hasFollowed{};

    static PilotSearchResultVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
