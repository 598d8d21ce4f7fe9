#include "app/dataSdk/models/pilot/trend_chart_data_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kTrendChartDataVOFields{
    field(u"copiersHistory", &TrendChartDataVO::copiersHistory),
    field(u"profitLossHistory", &TrendChartDataVO::profitLossHistory),
};

} // namespace

TrendChartDataVO TrendChartDataVO::fromJson(const JsonObject &json)
{
    return readFields<TrendChartDataVO>(kTrendChartDataVOFields, json);
}

JsonObject TrendChartDataVO::toJson() const
{
    return writeFields(kTrendChartDataVOFields, *this);
}

} // namespace tavrin
