#include "app/dataSdk/models/chat/chat_room_info_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ChatRoomInfoDTO ChatRoomInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ChatRoomInfoDTO{
        .roomId = r.text(u"roomId"),
        .roomType = r.integer(u"roomType"),
        .roomName = r.text(u"roomName"),
        .roomImg = r.text(u"roomImg"),
        .notice = r.text(u"notice"),
        .hostId = r.text(u"hostId"),
        .masterId = r.text(u"masterId"),
        .members = LenientJson::objects<ChatRoomMemberDTO>(r, u"members"),
    };
}

JsonObject ChatRoomInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"roomId", roomId)
        .integer(u"roomType", roomType)
        .text(u"roomName", roomName)
        .text(u"roomImg", roomImg)
        .text(u"notice", notice)
        .text(u"hostId", hostId)
        .text(u"masterId", masterId)
        .list(u"members", members);
    return w.object();
}

} // namespace tavrin
