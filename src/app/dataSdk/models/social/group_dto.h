#pragma once

#include "app/dataSdk/models/social/group_member_dto.h"
#include "app/utils/ids/group_id.h"
#include "app/utils/ids/room_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One chat group, stored with its members by the chat synchronisation.
struct GroupDTO {
    std::optional<GroupId> groupId{};
    // the group's chat room
    std::optional<RoomId> roomId{};
    std::optional<QString> groupName{};
    std::optional<UserId> ownerId{};
    std::optional<qint64> status{};
    // elements that are not objects are skipped
    QList<GroupMemberDTO> members{};
    // the server's text, not read as a time
    std::optional<QString> gmtCreate{};

    static GroupDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
