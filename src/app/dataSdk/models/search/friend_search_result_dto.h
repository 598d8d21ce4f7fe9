#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The user found by e-mail. The second keys of the flags must hold
// booleans too; only the main keys are written.
struct FriendSearchResultDTO {
    std::optional<UserId> userId{};
    std::optional<QString> nickname{};
    // image address
    std::optional<QString> avatar{};
    // the user's public number
    std::optional<QString> userNumber{};
    // the user found is the signed-in user
    std::optional<bool> isSelf{};
    std::optional<bool> isFriend{};
    // a friend request may be sent
    std::optional<bool> canApply{};
    // the user accepts friend requests
    std::optional<bool> allowedAddFriend{};
    // friend requests need the user's approval
    std::optional<bool> verificationFriend{};

    static FriendSearchResultDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
