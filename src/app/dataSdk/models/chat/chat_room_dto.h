#pragma once

#include "app/utils/ids/room_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The private room created; an absent or empty roomId means none was created.
struct ChatRoomDTO {
    std::optional<RoomId> roomId{};
    std::optional<qint64> type{};
    std::optional<UserId> targetUserId{};

    static ChatRoomDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
