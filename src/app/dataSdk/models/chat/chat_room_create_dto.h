#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Opens a private chat room with another user.
struct ChatRoomCreateDTO {
    // the other user's id
    std::optional<UserId> targetUserId{};

    JsonObject toJson() const;
};

} // namespace tavrin
