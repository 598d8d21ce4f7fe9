#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// Body of the pilot detail and of the statistics query.
struct PilotDetailQueryDTO {
    // the pilot's user id
    std::optional<UserId> id{};
    // the statistics period: 7, 15 or 30; null for the detail
    std::optional<qint64> days{};

    JsonObject toJson() const;
};

} // namespace tavrin
