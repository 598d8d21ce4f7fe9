#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The sign-up.
struct UserRegisterDTO {
    std::optional<QString> email{};
    std::optional<QString> mobile{};
    qint64 type = 0; // enum AccountTypeEnum
    std::optional<QString> password{};
    std::optional<QString> confirmPassword{};
    std::optional<QString> merchantCode{}; // no screen gives it a value
    std::optional<QString> inviterCode{}; // no screen gives it a value
    std::optional<QString> activityCode{}; // no screen gives it a value

    JsonObject toJson() const;
};

} // namespace tavrin
