#include "app/dataSdk/models/chat/chat_room_create_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kChatRoomCreateDTOFields{
    field(u"targetUserId", &ChatRoomCreateDTO::targetUserId),
};

} // namespace

JsonObject ChatRoomCreateDTO::toJson() const
{
    return writeFields(kChatRoomCreateDTOFields, *this);
}

} // namespace tavrin
