#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// A pilot's profit and loss summary, nested in the pilot detail.
struct ProfitLossDataDTO {
    std::optional<Decimal> totalProfit{};
    std::optional<Decimal> assetScale{};
    std::optional<Decimal> maxProfit{};
    std::optional<Decimal> profitShareRate{};

    static ProfitLossDataDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
