#include "app/dataSdk/models/order/order_update_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderUpdateDTOFields{
    field(u"userId", &OrderUpdateDTO::userId),
    field(u"orderId", &OrderUpdateDTO::orderId),
    field(u"qty", &OrderUpdateDTO::qty),
    field(u"price", &OrderUpdateDTO::price),
    field(u"stopLose", &OrderUpdateDTO::stopLose),
    field(u"stopProfit", &OrderUpdateDTO::stopProfit),
    field(u"clearStopLoss", &OrderUpdateDTO::clearStopLoss),
    field(u"clearTakeProfit", &OrderUpdateDTO::clearTakeProfit),
};

} // namespace

JsonObject OrderUpdateDTO::toJson() const
{
    return writeFields(kOrderUpdateDTOFields, *this);
}

} // namespace tavrin
