#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One member shown in the group detail header.
struct MemberList {
    UserId userId{};
    QString avatar{};
    QString nickName{};

    JsonObject toJson() const;
};

} // namespace tavrin
