#include "app/dataSdk/models/rewards/reward_avatar_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kRewardAvatarVOFields{
    field(u"userId", &RewardAvatarVO::userId),
    field(u"avatarUrl", &RewardAvatarVO::avatarUrl),
};

} // namespace

JsonObject RewardAvatarVO::toJson() const
{
    return writeFields(kRewardAvatarVOFields, *this);
}

} // namespace tavrin
