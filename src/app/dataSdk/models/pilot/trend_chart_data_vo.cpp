#include "app/dataSdk/models/pilot/trend_chart_data_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

TrendChartDataVO TrendChartDataVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return TrendChartDataVO{
        .copiersHistory = r.list<TrendChartDataPointDTO>(u"copiersHistory"),
        .profitLossHistory = r.list<TrendChartDataPointDTO>(u"profitLossHistory"),
    };
}

JsonObject TrendChartDataVO::toJson() const
{
    ModelWriter w;
    w.list(u"copiersHistory", copiersHistory)
        .list(u"profitLossHistory", profitLossHistory);
    return w.object();
}

} // namespace tavrin
