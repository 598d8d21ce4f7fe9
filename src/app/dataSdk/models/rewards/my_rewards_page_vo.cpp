#include "app/dataSdk/models/rewards/my_rewards_page_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kMyRewardsPageVOFields{
    field(u"summary", &MyRewardsPageVO::summary),
    field(u"inviteAvatarList", &MyRewardsPageVO::inviteAvatarList),
    field(u"items", &MyRewardsPageVO::items),
    field(u"total", &MyRewardsPageVO::total),
};

} // namespace

JsonObject MyRewardsPageVO::toJson() const
{
    return writeFields(kMyRewardsPageVOFields, *this);
}

} // namespace tavrin
