#include "app/dataSdk/models/copy_trading/follow_order_add_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject FollowOrderAddDTO::toJson() const
{
    ModelWriter w;
    w.any(u"userType", userType)
        .text(u"targetId", targetId)
        .integer(u"marketType", marketType)
        .integer(u"coinType", coinType)
        .integer(u"orderSide", orderSide)
        .integer(u"type", type)
        .integer(u"walletType", walletType)
        .decimal(u"sharingRate", sharingRate)
        .decimal(u"amount", amount)
        .integer(u"qtyRate", qtyRate)
        .integer(u"marginRate", marginRate)
        .time(u"gmtStart", gmtStart)
        .time(u"gmtEnd", gmtEnd);
    return w.object();
}

} // namespace tavrin
