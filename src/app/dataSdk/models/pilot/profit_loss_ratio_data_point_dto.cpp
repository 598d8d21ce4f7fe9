#include "app/dataSdk/models/pilot/profit_loss_ratio_data_point_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ProfitLossRatioDataPointDTO ProfitLossRatioDataPointDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ProfitLossRatioDataPointDTO{
        .date = r.time(u"date"),
        .profitCount = r.integer(u"profitCount"),
        .lossCount = r.integer(u"lossCount"),
    };
}

JsonObject ProfitLossRatioDataPointDTO::toJson() const
{
    ModelWriter w;
    w.time(u"date", date)
        .integer(u"profitCount", profitCount)
        .integer(u"lossCount", lossCount);
    return w.object();
}

} // namespace tavrin
