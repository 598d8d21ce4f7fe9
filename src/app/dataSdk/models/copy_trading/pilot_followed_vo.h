#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/pilot_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One followed pilot (the pilots tab of the followed-pilots page).
struct PilotFollowedVO {
    // sent to unfollow the pilot
    std::optional<PilotId> pilotId{};
    std::optional<UserId> userId{};
    std::optional<QString> name{};
    std::optional<QString> avatar{};
    std::optional<Decimal> profitShareRate{};
    std::optional<Decimal> tradingProfit{};
    std::optional<Decimal> totalProfit{};

    static PilotFollowedVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
