#include "app/dataSdk/models/chat/chat_room_member_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ChatRoomMemberDTO ChatRoomMemberDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ChatRoomMemberDTO{
        .userId = r.text(u"userId"),
        .nickname = r.text(u"nickname"),
        .avatar = r.text(u"avatar"),
        .role = r.integer(u"role"),
    };
}

JsonObject ChatRoomMemberDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"nickname", nickname)
        .text(u"avatar", avatar)
        .integer(u"role", role);
    return w.object();
}

} // namespace tavrin
