#include "app/dataSdk/models/social/group_add_member_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject GroupAddMemberDTO::toJson() const
{
    ModelWriter w;
    w.text(u"groupId", groupId)
        .textList(u"memberIds", memberIds);
    return w.object();
}

} // namespace tavrin
