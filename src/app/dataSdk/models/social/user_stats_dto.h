#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A pilot's figures in the pilot detail. The counts come as texts; the detail
// page rebuilds the record with a new followers text after a follow or unfollow.
struct UserStatsDTO {
    std::optional<QString> daysJoined{};
    std::optional<QString> followers{};
    std::optional<QString> totalCopiers{};

    static UserStatsDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
