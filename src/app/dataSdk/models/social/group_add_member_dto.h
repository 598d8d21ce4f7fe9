#pragma once

#include "app/utils/ids/group_id.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// Friends to add to a group (the members page sends one at a time).
struct GroupAddMemberDTO {
    std::optional<GroupId> groupId{};
    std::optional<QStringList> memberIds{};

    JsonObject toJson() const;
};

} // namespace tavrin
