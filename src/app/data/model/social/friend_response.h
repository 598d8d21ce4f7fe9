#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The user found on the add-friend page.
struct FriendResponse {
    // the user's public number; may hold no value
    std::optional<QString> shortId{};
    // the user's id
    UserId friendId{};
    QString friendAvatar{};
    QString friendName{};
    // background image address
    QString background{};
    QString email{};
    // true when the user's gender code is 1
    bool gender = false;
    QString friendDescription{};
    bool isFriend = false;
    QString remark{};
    // the user accepts friend requests
    bool addFriend = false;
    // friend requests need the user's approval
    bool verificationFriend = false;

    JsonObject toJson() const;
};

} // namespace tavrin
