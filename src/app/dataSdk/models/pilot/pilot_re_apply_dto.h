#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/pilot_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Body of a pilot application sent again after it was returned.
struct PilotReApplyDTO {
    // set by no sender: written as null
    std::optional<PilotId> pilotId{};
    // percent; the form accepts 0.1 to 10
    Decimal sharingRate{};
    // the trimmed introduction
    std::optional<QString> description{};
    std::optional<QString> nickname{};

    JsonObject toJson() const;
};

} // namespace tavrin
