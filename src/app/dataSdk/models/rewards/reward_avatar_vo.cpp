#include "app/dataSdk/models/rewards/reward_avatar_vo.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject RewardAvatarVO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"avatarUrl", avatarUrl);
    return w.object();
}

} // namespace tavrin
