#pragma once

#include "app/utils/ids/group_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QList>

#include <optional>

namespace tavrin {

// Friends to add to a group (the members page sends one at a time).
struct GroupAddMemberDTO {
    std::optional<GroupId> groupId{};
    std::optional<QList<UserId>> memberIds{};

    JsonObject toJson() const;
};

} // namespace tavrin
