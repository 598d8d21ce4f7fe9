#pragma once

#include "app/utils/ids/group_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A group's new name.
struct GroupUpdateNameDTO {
    std::optional<GroupId> groupId{};
    std::optional<QString> groupName{};

    JsonObject toJson() const;
};

} // namespace tavrin
