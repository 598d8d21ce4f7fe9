#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A friend request to send.
struct FriendApplyRequestDTO {
    // the user asked
    std::optional<UserId> userId{};
    // the message; empty when the user writes none
    std::optional<QString> remark{};

    JsonObject toJson() const;
};

} // namespace tavrin
