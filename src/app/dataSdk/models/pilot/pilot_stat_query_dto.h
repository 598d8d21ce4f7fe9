#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/pilot_ranking_category_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// Body of the leaderboard, my-rank and ratio-chart requests, and the query of
// the ranking pages.
struct PilotStatQueryDTO {
    // the ranking tab's market, null for the tab without one
    std::optional<WireEnum<MarketTypeEnum>> marketType{};
    // the chosen category
    std::optional<WireEnum<PilotRankingCategoryEnum>> rankingType{};
    // set by no sender: written as null
    std::optional<qint64> days{};

    JsonObject toJson() const;
};

} // namespace tavrin
