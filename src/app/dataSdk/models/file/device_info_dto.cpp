#include "app/dataSdk/models/file/device_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kDeviceInfoDTOFields{
    field(u"deviceId", &DeviceInfoDTO::deviceId),
};

} // namespace

JsonObject DeviceInfoDTO::toJson() const
{
    return writeFields(kDeviceInfoDTOFields, *this);
}

} // namespace tavrin
