#include "app/dataSdk/models/rewards/reward_summary_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kRewardSummaryVOFields{
    field(u"invitedUserCount", &RewardSummaryVO::invitedUserCount),
    field(u"invitedCommission", &RewardSummaryVO::invitedCommission),
    field(u"followUserCount", &RewardSummaryVO::followUserCount),
    field(u"followProfit", &RewardSummaryVO::followProfit),
};

} // namespace

JsonObject RewardSummaryVO::toJson() const
{
    return writeFields(kRewardSummaryVOFields, *this);
}

} // namespace tavrin
