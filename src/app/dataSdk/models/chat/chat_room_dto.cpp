#include "app/dataSdk/models/chat/chat_room_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kChatRoomDTOFields{
    field(u"roomId", &ChatRoomDTO::roomId),
    field(u"type", &ChatRoomDTO::type),
    field(u"targetUserId", &ChatRoomDTO::targetUserId),
};

} // namespace

ChatRoomDTO ChatRoomDTO::fromJson(const JsonObject &json)
{
    return readFields<ChatRoomDTO>(kChatRoomDTOFields, json);
}

JsonObject ChatRoomDTO::toJson() const
{
    return writeFields(kChatRoomDTOFields, *this);
}

} // namespace tavrin
