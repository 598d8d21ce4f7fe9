#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// Body of the leaderboard, my-rank and ratio-chart requests, and the query of
// the ranking pages.
struct PilotStatQueryDTO {
    // a MarketTypeEnum code: the ranking tab's market, null for the tab without one
    std::optional<qint64> marketType{};
    // a PilotRankingCategoryEnum code: the chosen category
    std::optional<qint64> rankingType{};
    // set by no sender: written as null
    std::optional<qint64> days{};

    JsonObject toJson() const;
};

} // namespace tavrin
