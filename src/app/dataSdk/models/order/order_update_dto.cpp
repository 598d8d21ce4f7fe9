#include "app/dataSdk/models/order/order_update_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject OrderUpdateDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"orderId", orderId)
        .decimal(u"qty", qty)
        .decimal(u"price", price)
        .decimal(u"stopLose", stopLose)
        .decimal(u"stopProfit", stopProfit)
        .boolean(u"clearStopLoss", clearStopLoss)
        .boolean(u"clearTakeProfit", clearTakeProfit);
    return w.object();
}

} // namespace tavrin
