#include "app/dataSdk/models/social/group_member_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

GroupMemberDTO GroupMemberDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return GroupMemberDTO{
        .userId = r.text(u"userId"),
        .role = r.integer(u"role"),
        .status = r.integer(u"status"),
        .gmtCreate = r.text(u"gmtCreate"),
    };
}

JsonObject GroupMemberDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .integer(u"role", role)
        .integer(u"status", status)
        .text(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
