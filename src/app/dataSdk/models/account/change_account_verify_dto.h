#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The confirmation of a new sign-in e-mail or mobile.
struct ChangeAccountVerifyDTO {
    std::optional<QString> token{}; // the one-time-code token of the new account
    std::optional<QString> oldCode{}; // no screen gives it a value

    JsonObject toJson() const;
};

} // namespace tavrin
