#include "app/dataSdk/models/rewards/my_rewards_page_vo.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject MyRewardsPageVO::toJson() const
{
    ModelWriter w;
    w.model(u"summary", summary)
        .list(u"inviteAvatarList", inviteAvatarList)
        .list(u"items", items)
        .integer(u"total", total);
    return w.object();
}

} // namespace tavrin
