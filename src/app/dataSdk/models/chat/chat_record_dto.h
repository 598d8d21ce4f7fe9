#pragma once

#include "app/utils/ids/chat_message_id.h"
#include "app/utils/ids/client_message_id.h"
#include "app/utils/ids/room_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One chat message record. Its three numbers arrive as numbers or numeric
// texts alike, so they are read leniently.
struct ChatRecordDTO {
    // the server's message id
    std::optional<ChatMessageId> id{};
    std::optional<RoomId> roomId{};
    std::optional<UserId> senderId{};
    // the record's kind
    std::optional<qint64> type{};
    // the content in its text form
    std::optional<QString> content{};
    // the id the sending client gave the message
    std::optional<ClientMessageId> clientMsgId{};
    // id of the message replied to
    std::optional<ChatMessageId> replyTo{};
    // the server's text, not read as a time
    std::optional<QString> gmtSend{};
    std::optional<qint64> sendTimestamp{};
    std::optional<qint64> unreadCount{};

    static ChatRecordDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
