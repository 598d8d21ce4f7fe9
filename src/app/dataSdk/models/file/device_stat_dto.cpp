#include "app/dataSdk/models/file/device_stat_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kDeviceStatDTOFields{
    field(u"gmtStat", &DeviceStatDTO::gmtStat),
};

} // namespace

DeviceStatDTO DeviceStatDTO::fromJson(const JsonObject &json)
{
    return readFields<DeviceStatDTO>(kDeviceStatDTOFields, json);
}

JsonObject DeviceStatDTO::toJson() const
{
    return writeFields(kDeviceStatDTOFields, *this);
}

} // namespace tavrin
