#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One row of a user's follow or fans list.
struct SubscribeItem {
    UserId userId{};
    QString avatar{};
    QString nickName{};
    // always true as the lists build it
    bool gender = false;
    // set from the mode of the list page
    bool isSubscribe = false;

    JsonObject toJson() const;
};

} // namespace tavrin
