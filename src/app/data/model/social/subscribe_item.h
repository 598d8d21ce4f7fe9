#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One row of a user's follow or fans list.
struct SubscribeItem {
    QString userId{};
    QString avatar{};
    QString nickName{};
    // always true as the lists build it
    bool gender = false;
    // set from the mode of the list page
    bool isSubscribe = false;

    JsonObject toJson() const;
};

} // namespace tavrin
