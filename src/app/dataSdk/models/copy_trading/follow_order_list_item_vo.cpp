#include "app/dataSdk/models/copy_trading/follow_order_list_item_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

FollowOrderListItemVO FollowOrderListItemVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return FollowOrderListItemVO{
        .id = r.text(u"id"),
        .pilotId = r.text(u"pilotId"),
        .pilotName = r.text(u"pilotName"),
        .pilotAvatarUrl = r.text(u"pilotAvatarUrl"),
        .totalProfit = r.decimal(u"totalProfit"),
        .profitShareRate = r.decimal(u"profitShareRate"),
        .walletType = r.integer(u"walletType"),
        .type = r.integer(u"type"),
        .amount = r.decimal(u"amount"),
        .qtyRate = r.decimal(u"qtyRate"),
        .marginRate = r.decimal(u"marginRate"),
        .marketType = r.integer(u"marketType"),
        .coinType = r.integer(u"coinType"),
        .orderSide = r.integer(u"orderSide"),
        .status = r.integer(u"status"),
        .gmtStart = r.time(u"gmtStart"),
        .gmtEnd = r.time(u"gmtEnd"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject FollowOrderListItemVO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"pilotId", pilotId)
        .text(u"pilotName", pilotName)
        .text(u"pilotAvatarUrl", pilotAvatarUrl)
        .decimal(u"totalProfit", totalProfit)
        .decimal(u"profitShareRate", profitShareRate)
        .integer(u"walletType", walletType)
        .integer(u"type", type)
        .decimal(u"amount", amount)
        .decimal(u"qtyRate", qtyRate)
        .decimal(u"marginRate", marginRate)
        .integer(u"marketType", marketType)
        .integer(u"coinType", coinType)
        .integer(u"orderSide", orderSide)
        .integer(u"status", status)
        .time(u"gmtStart", gmtStart)
        .time(u"gmtEnd", gmtEnd)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
