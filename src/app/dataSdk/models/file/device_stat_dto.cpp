#include "app/dataSdk/models/file/device_stat_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

DeviceStatDTO DeviceStatDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return DeviceStatDTO{
        .gmtStat = r.time(u"gmtStat"),
    };
}

JsonObject DeviceStatDTO::toJson() const
{
    ModelWriter w;
    w.time(u"gmtStat", gmtStat);
    return w.object();
}

} // namespace tavrin
