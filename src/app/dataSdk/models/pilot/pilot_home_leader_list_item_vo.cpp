#include "app/dataSdk/models/pilot/pilot_home_leader_list_item_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotHomeLeaderListItemVO PilotHomeLeaderListItemVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotHomeLeaderListItemVO{
        .rankingType = r.integer(u"rankingType"),
        .userId = r.text(u"userId"),
        .userName = r.text(u"userName"),
        .avatarUrl = r.text(u"avatarUrl"),
    };
}

JsonObject PilotHomeLeaderListItemVO::toJson() const
{
    ModelWriter w;
    w.integer(u"rankingType", rankingType)
        .text(u"userId", userId)
        .text(u"userName", userName)
        .text(u"avatarUrl", avatarUrl);
    return w.object();
}

} // namespace tavrin
