#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One member of a chat group.
struct GroupMemberDTO {
    std::optional<UserId> userId{};
    std::optional<qint64> role{};
    std::optional<qint64> status{};
    // the server's text, not read as a time
    std::optional<QString> gmtCreate{};

    static GroupMemberDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
