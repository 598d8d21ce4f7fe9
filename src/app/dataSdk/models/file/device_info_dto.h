#pragma once

#include "app/utils/ids/device_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The device report.
struct DeviceInfoDTO {
    std::optional<DeviceId> deviceId{};

    JsonObject toJson() const;
};

} // namespace tavrin
