#include "app/dataSdk/models/file/device_info_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kDeviceInfoDTOFields = std::tuple{
    field(u"deviceId", &DeviceInfoDTO::deviceId),
};

} // namespace

JsonObject DeviceInfoDTO::toJson() const
{
    return writeFields(kDeviceInfoDTOFields, *this);
}

} // namespace tavrin
