#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One friend, as the chat synchronisation stores the friend list.
struct FriendListItemDTO {
    std::optional<UserId> friendId{};
    // the remark name the signed-in user gave this friend
    std::optional<QString> remark{};
    std::optional<QString> nickname{};
    std::optional<QString> avatar{};

    static FriendListItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
