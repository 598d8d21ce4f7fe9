#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One invited user's avatar.
struct RewardAvatarVO {
    std::optional<UserId> userId{};
    std::optional<QString> avatarUrl{};

    JsonObject toJson() const;
};

} // namespace tavrin
