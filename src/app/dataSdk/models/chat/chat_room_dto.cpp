#include "app/dataSdk/models/chat/chat_room_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kChatRoomDTOFields = std::tuple{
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
