#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The friend search by e-mail.
struct FriendEmailSearchDTO {
    std::optional<QString> email{};

    JsonObject toJson() const;
};

} // namespace tavrin
