#include "app/dataSdk/models/pilot/profit_loss_ratio_chart_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kProfitLossRatioChartVOFields{
    field(u"data", &ProfitLossRatioChartVO::data),
    field(u"profitRatio", &ProfitLossRatioChartVO::profitRatio),
    field(u"lossRatio", &ProfitLossRatioChartVO::lossRatio),
};

} // namespace

ProfitLossRatioChartVO ProfitLossRatioChartVO::fromJson(const JsonObject &json)
{
    return readFields<ProfitLossRatioChartVO>(kProfitLossRatioChartVOFields, json);
}

JsonObject ProfitLossRatioChartVO::toJson() const
{
    return writeFields(kProfitLossRatioChartVOFields, *this);
}

} // namespace tavrin
