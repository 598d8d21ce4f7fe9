#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The query of the calendar lists by period.
struct DateBetweenQueryDTO {
    // set by no sender: written as null
    std::optional<JsonValue> type{};
    // the decimal text of the UTC epoch milliseconds
    std::optional<QString> startDate{};
    // the decimal text of the UTC epoch milliseconds
    std::optional<QString> endDate{};

    JsonObject toJson() const;
};

} // namespace tavrin
