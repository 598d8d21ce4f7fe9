#pragma once

#include "app/dataSdk/models/chat/chat_record_dto.h"
#include "app/dataSdk/models/chat/chat_room_info_dto.h"
#include "app/utils/ids/chat_message_id.h"
#include "app/utils/ids/room_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The synchronisation state of one room, compared with the stored rooms to
// find those whose records changed.
struct ChatSyncRoomStateDTO {
    // read only from an object; anything else gives none
    std::optional<ChatRecordDTO> latestRecord{};
    // read only from an object; anything else gives none
    std::optional<ChatRoomInfoDTO> roomInfo{};
    std::optional<RoomId> roomId{};
    // id of the room's latest message
    std::optional<ChatMessageId> latestMsgId{};
    // 0 also when the value does not parse
    qint64 unreadCount = 0;

    static ChatSyncRoomStateDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
