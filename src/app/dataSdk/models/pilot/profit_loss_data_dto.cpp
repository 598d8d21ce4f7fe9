#include "app/dataSdk/models/pilot/profit_loss_data_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ProfitLossDataDTO ProfitLossDataDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ProfitLossDataDTO{
        .totalProfit = r.decimal(u"totalProfit"),
        .assetScale = r.decimal(u"assetScale"),
        .maxProfit = r.decimal(u"maxProfit"),
        .profitShareRate = r.decimal(u"profitShareRate"),
    };
}

JsonObject ProfitLossDataDTO::toJson() const
{
    ModelWriter w;
    w.decimal(u"totalProfit", totalProfit)
        .decimal(u"assetScale", assetScale)
        .decimal(u"maxProfit", maxProfit)
        .decimal(u"profitShareRate", profitShareRate);
    return w.object();
}

} // namespace tavrin
