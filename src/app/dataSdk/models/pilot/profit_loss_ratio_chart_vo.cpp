#include "app/dataSdk/models/pilot/profit_loss_ratio_chart_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ProfitLossRatioChartVO ProfitLossRatioChartVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ProfitLossRatioChartVO{
        .data = r.list<ProfitLossRatioDataPointDTO>(u"data"),
        .profitRatio = r.integer(u"profitRatio"),
        .lossRatio = r.integer(u"lossRatio"),
    };
}

JsonObject ProfitLossRatioChartVO::toJson() const
{
    ModelWriter w;
    w.list(u"data", data)
        .integer(u"profitRatio", profitRatio)
        .integer(u"lossRatio", lossRatio);
    return w.object();
}

} // namespace tavrin
