#include "app/dataSdk/models/social/friend_apply_request_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject FriendApplyRequestDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"remark", remark);
    return w.object();
}

} // namespace tavrin
