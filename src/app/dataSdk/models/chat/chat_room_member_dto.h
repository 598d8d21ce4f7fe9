#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One member of a chat room.
struct ChatRoomMemberDTO {
    std::optional<UserId> userId{};
    std::optional<QString> nickname{};
    std::optional<QString> avatar{};
    std::optional<qint64> role{};

    static ChatRoomMemberDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
