#include "app/dataSdk/models/market/market_status_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

MarketStatusVO MarketStatusVO::fromJson(const JsonObject &json, const NowSource &now)
{
    ModelReader r(json, now);
    return MarketStatusVO{
        .status = r.boolean(u"status"),
        .gmtStart = r.time(u"gmtStart"),
        .gmtEnd = r.time(u"gmtEnd"),
    };
}

JsonObject MarketStatusVO::toJson() const
{
    ModelWriter w;
    w.boolean(u"status", status)
        .time(u"gmtStart", gmtStart)
        .time(u"gmtEnd", gmtEnd);
    return w.object();
}

} // namespace tavrin
