#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The account deletion, with or without a reason.
struct UserCloseAccountDTO {
    std::optional<UserId> userId{}; // no screen gives it a value
    std::optional<QString> reason{};

    JsonObject toJson() const;
};

} // namespace tavrin
