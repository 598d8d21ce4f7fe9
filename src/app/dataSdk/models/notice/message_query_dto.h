#pragma once

#include "app/dataSdk/enums/notification_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The query of the system-message pages.
struct MessageQueryDTO {
    // set by no sender: written as null
    std::optional<JsonValue> userType{};
    // the selected tab, null for the tab that shows all
    std::optional<WireEnum<NotificationTypeEnum>> type{};
    // set by no sender: written as null
    std::optional<qint64> readStatus{};

    JsonObject toJson() const;
};

} // namespace tavrin
