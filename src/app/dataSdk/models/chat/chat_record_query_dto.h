#pragma once

#include "app/utils/ids/chat_message_id.h"
#include "app/utils/ids/room_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The query of the chat record pages: a room and one of afterId (records
// newer than that message) or beforeId (records older than it).
struct ChatRecordQueryDTO {
    std::optional<RoomId> roomId{};
    // set by no sender: written as null
    std::optional<JsonValue> messageType{};
    // set by no sender: written as null
    std::optional<JsonValue> keyword{};
    std::optional<ChatMessageId> beforeId{};
    std::optional<ChatMessageId> afterId{};

    JsonObject toJson() const;
};

} // namespace tavrin
