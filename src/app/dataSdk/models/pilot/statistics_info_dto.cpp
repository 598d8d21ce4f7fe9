#include "app/dataSdk/models/pilot/statistics_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

StatisticsInfoDTO StatisticsInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return StatisticsInfoDTO{
        .totalProfit = r.decimal(u"totalProfit"),
        .roi = r.decimal(u"roi"),
        .copiers = r.text(u"copiers"),
        .followAssetScale = r.decimal(u"followAssetScale"),
        .winRatio = r.decimal(u"winRatio"),
        .lossRatio = r.decimal(u"lossRatio"),
    };
}

JsonObject StatisticsInfoDTO::toJson() const
{
    ModelWriter w;
    w.decimal(u"totalProfit", totalProfit)
        .decimal(u"roi", roi)
        .text(u"copiers", copiers)
        .decimal(u"followAssetScale", followAssetScale)
        .decimal(u"winRatio", winRatio)
        .decimal(u"lossRatio", lossRatio);
    return w.object();
}

} // namespace tavrin
