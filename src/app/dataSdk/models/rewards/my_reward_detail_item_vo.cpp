#include "app/dataSdk/models/rewards/my_reward_detail_item_vo.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject MyRewardDetailItemVO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .integer(u"rewardType", rewardType)
        .integer(u"walletRecordType", walletRecordType)
        .model(u"rewardAmount", rewardAmount)
        .text(u"sourceUserId", sourceUserId)
        .text(u"sourceUserName", sourceUserName)
        .text(u"sourceUserAvatar", sourceUserAvatar)
        .text(u"orderId", orderId)
        .text(u"tickerName", tickerName)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
