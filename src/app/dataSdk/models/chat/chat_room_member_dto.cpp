#include "app/dataSdk/models/chat/chat_room_member_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kChatRoomMemberDTOFields{
    field(u"userId", &ChatRoomMemberDTO::userId),
    field(u"nickname", &ChatRoomMemberDTO::nickname),
    field(u"avatar", &ChatRoomMemberDTO::avatar),
    field(u"role", &ChatRoomMemberDTO::role),
};

} // namespace

ChatRoomMemberDTO ChatRoomMemberDTO::fromJson(const JsonObject &json)
{
    return readFields<ChatRoomMemberDTO>(kChatRoomMemberDTOFields, json);
}

JsonObject ChatRoomMemberDTO::toJson() const
{
    return writeFields(kChatRoomMemberDTOFields, *this);
}

} // namespace tavrin
