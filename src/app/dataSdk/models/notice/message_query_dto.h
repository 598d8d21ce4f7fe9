#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The query of the system-message pages.
struct MessageQueryDTO {
    // set by no sender: written as null
    std::optional<JsonValue> userType{};
    // a NotificationTypeEnum code: the selected tab, null for the tab that shows all
    std::optional<qint64> type{};
    // set by no sender: written as null
    std::optional<qint64> readStatus{};

    JsonObject toJson() const;
};

} // namespace tavrin
