#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The password change of a signed-in user.
struct OldPasswordDTO {
    std::optional<QString> oldPassword{};
    std::optional<QString> newPassword{};
    std::optional<QString> confirmPassword{};

    JsonObject toJson() const;
};

} // namespace tavrin
