#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Body of the first pilot application.
struct PilotSettingDTO {
    // set by no sender: written as null
    std::optional<UserId> userId{};
    // percent; the form accepts 0.1 to 10
    Decimal sharingRate{};
    // the trimmed introduction
    std::optional<QString> description{};
    std::optional<QString> nickname{};

    JsonObject toJson() const;
};

} // namespace tavrin
