#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The new password of the reset flow.
struct PasswordForgetDTO {
    std::optional<QString> newPassword{};
    std::optional<QString> confirmPassword{};

    JsonObject toJson() const;
};

} // namespace tavrin
