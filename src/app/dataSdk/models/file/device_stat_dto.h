#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// The answer to the device report.
struct DeviceStatDTO {
    // when the server recorded the device
    std::optional<QDateTime> gmtStat{};

    static DeviceStatDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
