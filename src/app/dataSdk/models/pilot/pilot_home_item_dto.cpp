#include "app/dataSdk/models/pilot/pilot_home_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotHomeItemDTO PilotHomeItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotHomeItemDTO{
        .rank = r.integer(u"rank"),
        .userId = r.text(u"userId"),
        .userName = r.text(u"userName"),
        .avatarUrl = r.text(u"avatarUrl"),
        .totalProfit = r.decimal(u"totalProfit"),
        .sharingRate = r.decimal(u"sharingRate"),
        .winRate = r.decimal(u"winRate"),
        .value = r.decimal(u"value"),
        .valueIsRate = r.boolean(u"valueIsRate"),
        .tradeProfitLoss = r.decimal(u"tradeProfitLoss"),
        .userAssetScale = r.decimal(u"userAssetScale"),
        .followAssetScale = r.decimal(u"followAssetScale"),
    };
}

JsonObject PilotHomeItemDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"rank", rank)
        .text(u"userId", userId)
        .text(u"userName", userName)
        .text(u"avatarUrl", avatarUrl)
        .decimal(u"totalProfit", totalProfit)
        .decimal(u"sharingRate", sharingRate)
        .decimal(u"winRate", winRate)
        .decimal(u"value", value)
        .boolean(u"valueIsRate", valueIsRate)
        .decimal(u"tradeProfitLoss", tradeProfitLoss)
        .decimal(u"userAssetScale", userAssetScale)
        .decimal(u"followAssetScale", followAssetScale);
    return w.object();
}

} // namespace tavrin
