#pragma once

#include "app/dataSdk/models/rewards/my_reward_detail_item_vo.h"
#include "app/dataSdk/models/rewards/reward_avatar_vo.h"
#include "app/dataSdk/models/rewards/reward_summary_vo.h"
#include "app/utils/json/json_value.h"

#include <QList>

namespace tavrin {

// The whole rewards page, built in memory by the page (no request carries it).
struct MyRewardsPageVO {
    RewardSummaryVO summary{};
    QList<RewardAvatarVO> inviteAvatarList{};
    QList<MyRewardDetailItemVO> items{};
    // the number of records as the builder gives it, never counted from items
    qint64 total = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
