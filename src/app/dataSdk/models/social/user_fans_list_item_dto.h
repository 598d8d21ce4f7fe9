/*
 * Declares a follower record whose members are all optional, so a caller has to check each one
 * before using its value.
 */
#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One follower of a user.
struct UserFansListItemDTO {
    std::optional<UserId> userId{};
    std::optional<QString> name{};
    std::optional<QString> avatar{};

    static UserFansListItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
