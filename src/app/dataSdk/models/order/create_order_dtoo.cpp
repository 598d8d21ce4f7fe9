#include "app/dataSdk/models/order/create_order_dtoo.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject CreateOrderDTOO::toJson() const
{
    ModelWriter w;
    w.text(u"ticker", ticker)
        .integer(u"orderType", orderType)
        .integer(u"orderSide", orderSide)
        .decimal(u"qty", qty)
        .integer(u"coinType", coinType)
        .integer(u"walletType", walletType)
        .decimal(u"price", price)
        .integer(u"marginRate", marginRate)
        .decimal(u"stopLoss", stopLoss)
        .decimal(u"takeProfit", takeProfit)
        .integer(u"marketType", marketType);
    return w.object();
}

} // namespace tavrin
