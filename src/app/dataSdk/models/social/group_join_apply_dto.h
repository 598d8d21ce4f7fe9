#pragma once

#include "app/utils/ids/group_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A request to join a group.
struct GroupJoinApplyDTO {
    std::optional<GroupId> groupId{};
    // the message; empty when the user writes none
    std::optional<QString> remark{};

    JsonObject toJson() const;
};

} // namespace tavrin
