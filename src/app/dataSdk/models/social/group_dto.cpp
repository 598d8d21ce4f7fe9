#include "app/dataSdk/models/social/group_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

GroupDTO GroupDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return GroupDTO{
        .groupId = r.text(u"groupId"),
        .roomId = r.text(u"roomId"),
        .groupName = r.text(u"groupName"),
        .ownerId = r.text(u"ownerId"),
        .status = r.integer(u"status"),
        .members = LenientJson::objects<GroupMemberDTO>(r, u"members"),
        .gmtCreate = r.text(u"gmtCreate"),
    };
}

JsonObject GroupDTO::toJson() const
{
    ModelWriter w;
    w.text(u"groupId", groupId)
        .text(u"roomId", roomId)
        .text(u"groupName", groupName)
        .text(u"ownerId", ownerId)
        .integer(u"status", status)
        .list(u"members", members)
        .text(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
