#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One group member mentioned in a chat message.
struct At {
    UserId userId{};
    QString nickName{};

    static At fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
