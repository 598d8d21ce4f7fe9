#include "app/dataSdk/models/social/friend_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

FriendListItemDTO FriendListItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return FriendListItemDTO{
        .friendId = r.text(u"friendId"),
        .remark = r.text(u"remark"),
        .nickname = r.text(u"nickname"),
        .avatar = r.text(u"avatar"),
    };
}

JsonObject FriendListItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"friendId", friendId)
        .text(u"remark", remark)
        .text(u"nickname", nickname)
        .text(u"avatar", avatar);
    return w.object();
}

} // namespace tavrin
