#include "app/dataSdk/models/chat/chat_room_info_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kChatRoomInfoDTOFields{
    field(u"roomId", &ChatRoomInfoDTO::roomId),
    field(u"roomType", &ChatRoomInfoDTO::roomType),
    field(u"roomName", &ChatRoomInfoDTO::roomName),
    field(u"roomImg", &ChatRoomInfoDTO::roomImg),
    field(u"notice", &ChatRoomInfoDTO::notice),
    field(u"hostId", &ChatRoomInfoDTO::hostId),
    field(u"masterId", &ChatRoomInfoDTO::masterId),
    lenientField(u"members", &ChatRoomInfoDTO::members),
};

} // namespace

ChatRoomInfoDTO ChatRoomInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<ChatRoomInfoDTO>(kChatRoomInfoDTOFields, json);
}

JsonObject ChatRoomInfoDTO::toJson() const
{
    return writeFields(kChatRoomInfoDTOFields, *this);
}

} // namespace tavrin
