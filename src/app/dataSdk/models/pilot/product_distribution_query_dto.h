#pragma once

#include "app/utils/ids/pilot_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Body of the product-distribution request; the pilot home sends both keys
// null to ask for the platform-wide distribution.
struct ProductDistributionQueryDTO {
    std::optional<qint64> days{};
    std::optional<PilotId> pilotId{};

    JsonObject toJson() const;
};

} // namespace tavrin
