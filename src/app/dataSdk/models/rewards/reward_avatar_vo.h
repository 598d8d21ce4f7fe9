#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One invited user's avatar.
struct RewardAvatarVO {
    std::optional<QString> userId{};
    std::optional<QString> avatarUrl{};

    JsonObject toJson() const;
};

} // namespace tavrin
