#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The device report.
struct DeviceInfoDTO {
    std::optional<QString> deviceId{};

    JsonObject toJson() const;
};

} // namespace tavrin
