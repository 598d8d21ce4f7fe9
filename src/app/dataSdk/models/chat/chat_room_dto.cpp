#include "app/dataSdk/models/chat/chat_room_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ChatRoomDTO ChatRoomDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ChatRoomDTO{
        .roomId = r.text(u"roomId"),
        .type = r.integer(u"type"),
        .targetUserId = r.text(u"targetUserId"),
    };
}

JsonObject ChatRoomDTO::toJson() const
{
    ModelWriter w;
    w.text(u"roomId", roomId)
        .integer(u"type", type)
        .text(u"targetUserId", targetUserId);
    return w.object();
}

} // namespace tavrin
