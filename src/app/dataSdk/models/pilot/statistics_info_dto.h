#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A pilot's statistics for a period (7, 15 or 30 days): the answer of the
// statistics query and the statisticsInfo of a pilot's detail.
struct StatisticsInfoDTO {
    std::optional<Decimal> totalProfit{};
    std::optional<Decimal> roi{};
    // a count the server sends as text; shown unchanged
    std::optional<QString> copiers{};
    std::optional<Decimal> followAssetScale{};
    std::optional<Decimal> winRatio{};
    std::optional<Decimal> lossRatio{};

    static StatisticsInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
