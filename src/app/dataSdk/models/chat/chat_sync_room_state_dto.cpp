#include "app/dataSdk/models/chat/chat_sync_room_state_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The rows before the nested models never fail their read, so reading the
// models last, in the order they are written, gives the same model.
constexpr FieldTable kChatSyncRoomStateDTOFields{
    field(u"roomId", &ChatSyncRoomStateDTO::roomId),
    field(u"latestMsgId", &ChatSyncRoomStateDTO::latestMsgId),
    lenientField(u"unreadCount", &ChatSyncRoomStateDTO::unreadCount).orDefault(0),
    lenientField(u"latestRecord", &ChatSyncRoomStateDTO::latestRecord),
    lenientField(u"roomInfo", &ChatSyncRoomStateDTO::roomInfo),
};

} // namespace

ChatSyncRoomStateDTO ChatSyncRoomStateDTO::fromJson(const JsonObject &json)
{
    return readFields<ChatSyncRoomStateDTO>(kChatSyncRoomStateDTOFields, json);
}

JsonObject ChatSyncRoomStateDTO::toJson() const
{
    return writeFields(kChatSyncRoomStateDTOFields, *this);
}

} // namespace tavrin
