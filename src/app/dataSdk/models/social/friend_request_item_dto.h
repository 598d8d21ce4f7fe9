#pragma once

#include "app/utils/ids/friend_request_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One friend request of the new-friends page. The server has sent requests
// in several shapes over time (other key names, the requester as a nested
// record, ids as numbers), so the reader searches every known key and
// settles each identity field to a text: after reading, every field but
// gmtCreate holds a value.
struct FriendRequestItemDTO {
    FriendRequestId applicationId{};
    UserId fromUserId{};
    UserId targetUserId{};
    QString fromName{};
    QString avatar{};
    QString content{};
    qint64 status = 0;
    std::optional<QDateTime> gmtCreate{};
    bool isRead = false;

    // Never fails on the text fields, whatever their kind; fails only on a
    // status that is not a number or an isRead that is not a boolean.
    static FriendRequestItemDTO fromJson(const JsonObject &json);
    // The nine keys above only, never an alias.
    JsonObject toJson() const;
};

} // namespace tavrin
