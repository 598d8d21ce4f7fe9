#include "app/dataSdk/models/pilot/trend_chart_data_point_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kTrendChartDataPointDTOFields{
    field(u"date", &TrendChartDataPointDTO::date),
    field(u"value", &TrendChartDataPointDTO::value),
};

} // namespace

TrendChartDataPointDTO TrendChartDataPointDTO::fromJson(const JsonObject &json)
{
    return readFields<TrendChartDataPointDTO>(kTrendChartDataPointDTOFields, json);
}

JsonObject TrendChartDataPointDTO::toJson() const
{
    return writeFields(kTrendChartDataPointDTOFields, *this);
}

} // namespace tavrin
