#include "app/dataSdk/models/file/device_info_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject DeviceInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"deviceId", deviceId);
    return w.object();
}

} // namespace tavrin
