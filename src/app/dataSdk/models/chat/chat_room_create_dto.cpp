#include "app/dataSdk/models/chat/chat_room_create_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kChatRoomCreateDTOFields = std::tuple{
    field(u"targetUserId", &ChatRoomCreateDTO::targetUserId),
};

} // namespace

JsonObject ChatRoomCreateDTO::toJson() const
{
    return writeFields(kChatRoomCreateDTOFields, *this);
}

} // namespace tavrin
