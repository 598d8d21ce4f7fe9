#include "app/dataSdk/models/rewards/reward_summary_vo.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject RewardSummaryVO::toJson() const
{
    ModelWriter w;
    w.integer(u"invitedUserCount", invitedUserCount)
        .model(u"invitedCommission", invitedCommission)
        .integer(u"followUserCount", followUserCount)
        .model(u"followProfit", followProfit);
    return w.object();
}

} // namespace tavrin
