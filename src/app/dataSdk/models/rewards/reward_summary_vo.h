#pragma once

#include "app/dataSdk/models/rewards/money_vo.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

// The totals at the top of the rewards page.
struct RewardSummaryVO {
    // users invited
    qint64 invitedUserCount = 0;
    // commission earned from invited users
    MoneyVO invitedCommission{};
    // users following the signed-in user
    qint64 followUserCount = 0;
    // profit share earned from followers
    MoneyVO followProfit{};

    JsonObject toJson() const;
};

} // namespace tavrin
