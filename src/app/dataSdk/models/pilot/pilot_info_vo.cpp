#include "app/dataSdk/models/pilot/pilot_info_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotInfoVO PilotInfoVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotInfoVO{
        .userId = r.text(u"userId"),
        .pilotId = r.text(u"pilotId"),
        .userName = r.text(u"userName"),
        .avatar = r.text(u"avatar"),
        .description = r.text(u"description"),
        .sharingRate = r.decimal(u"sharingRate"),
        .followers = r.integer(u"followers"),
        .totalCopiers = r.integer(u"totalCopiers"),
        .isFollowed = r.boolean(u"isFollowed"),
        .followed = r.boolean(u"followed"),
    };
}

JsonObject PilotInfoVO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"pilotId", pilotId)
        .text(u"userName", userName)
        .text(u"avatar", avatar)
        .text(u"description", description)
        .decimal(u"sharingRate", sharingRate)
        .integer(u"followers", followers)
        .integer(u"totalCopiers", totalCopiers)
        .boolean(u"isFollowed", isFollowed)
        .boolean(u"followed", followed);
    return w.object();
}

} // namespace tavrin
