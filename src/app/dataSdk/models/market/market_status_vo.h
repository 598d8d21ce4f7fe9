#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// One market's open state.
struct MarketStatusVO {
    std::optional<bool> status{}; // true while the market is open
    std::optional<QDateTime> gmtStart{}; // start of the closed period
    std::optional<QDateTime> gmtEnd{}; // end of that period

    static MarketStatusVO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
