#include "app/dataSdk/models/chat/chat_sync_room_state_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

// The rows before the nested models never fail their read, so reading the
// models last, in the order they are written, gives the same model.
constexpr auto kChatSyncRoomStateDTOFields = std::tuple{
    field(u"roomId", &ChatSyncRoomStateDTO::roomId),
    field(u"latestMsgId", &ChatSyncRoomStateDTO::latestMsgId),
    field(u"unreadCount", &ChatSyncRoomStateDTO::unreadCount).readBy(&LenientJson::wholeNumberAt).orDefault(0),
    field(u"latestRecord", &ChatSyncRoomStateDTO::latestRecord).readBy(&LenientJson::modelIfObject<ChatRecordDTO>),
    field(u"roomInfo", &ChatSyncRoomStateDTO::roomInfo).readBy(&LenientJson::modelIfObject<ChatRoomInfoDTO>),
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
