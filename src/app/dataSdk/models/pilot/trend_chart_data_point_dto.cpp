#include "app/dataSdk/models/pilot/trend_chart_data_point_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

TrendChartDataPointDTO TrendChartDataPointDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return TrendChartDataPointDTO{
        .date = r.time(u"date"),
        .value = r.decimal(u"value"),
    };
}

JsonObject TrendChartDataPointDTO::toJson() const
{
    ModelWriter w;
    w.time(u"date", date)
        .decimal(u"value", value);
    return w.object();
}

} // namespace tavrin
