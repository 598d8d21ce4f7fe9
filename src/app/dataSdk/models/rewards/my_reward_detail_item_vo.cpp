#include "app/dataSdk/models/rewards/my_reward_detail_item_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kMyRewardDetailItemVOFields{
    field(u"id", &MyRewardDetailItemVO::id),
    field(u"rewardType", &MyRewardDetailItemVO::rewardType),
    field(u"walletRecordType", &MyRewardDetailItemVO::walletRecordType),
    field(u"rewardAmount", &MyRewardDetailItemVO::rewardAmount),
    field(u"sourceUserId", &MyRewardDetailItemVO::sourceUserId),
    field(u"sourceUserName", &MyRewardDetailItemVO::sourceUserName),
    field(u"sourceUserAvatar", &MyRewardDetailItemVO::sourceUserAvatar),
    field(u"orderId", &MyRewardDetailItemVO::orderId),
    field(u"tickerName", &MyRewardDetailItemVO::tickerName),
    field(u"gmtCreate", &MyRewardDetailItemVO::gmtCreate),
};

} // namespace

JsonObject MyRewardDetailItemVO::toJson() const
{
    return writeFields(kMyRewardDetailItemVOFields, *this);
}

} // namespace tavrin
