#include "app/dataSdk/models/pilot/trend_chart_data_point_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kTrendChartDataPointDTOFields = std::tuple{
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
