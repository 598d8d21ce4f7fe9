#include "app/dataSdk/models/social/group_join_apply_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject GroupJoinApplyDTO::toJson() const
{
    ModelWriter w;
    w.text(u"groupId", groupId)
        .text(u"remark", remark);
    return w.object();
}

} // namespace tavrin
