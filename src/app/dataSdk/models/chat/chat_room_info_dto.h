#pragma once

#include "app/dataSdk/models/chat/chat_room_member_dto.h"
#include "app/utils/ids/room_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One chat room of the signed-in user, with its members.
struct ChatRoomInfoDTO {
    std::optional<RoomId> roomId{};
    // 3 marks a support-chat room, kept out of the chat list
    std::optional<qint64> roomType{};
    std::optional<QString> roomName{};
    // room image address
    std::optional<QString> roomImg{};
    // the room's notice
    std::optional<QString> notice{};
    std::optional<UserId> hostId{};
    std::optional<UserId> masterId{};
    // elements that are not objects are skipped
    QList<ChatRoomMemberDTO> members{};

    static ChatRoomInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
