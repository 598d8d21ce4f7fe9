#include "app/dataSdk/models/order/order_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderItemDTOFields{
    field(u"tickerName", &OrderItemDTO::tickerName),
    field(u"tickerLogo", &OrderItemDTO::tickerLogo),
    field(u"orderId", &OrderItemDTO::orderId),
    field(u"ticker", &OrderItemDTO::ticker),
    field(u"marketType", &OrderItemDTO::marketType),
    field(u"orderType", &OrderItemDTO::orderType),
    field(u"orderSide", &OrderItemDTO::orderSide),
    field(u"qty", &OrderItemDTO::qty),
    field(u"closeQty", &OrderItemDTO::closeQty),
    field(u"price", &OrderItemDTO::price),
    field(u"fee", &OrderItemDTO::fee),
    field(u"marginAmount", &OrderItemDTO::marginAmount),
    field(u"totalAmount", &OrderItemDTO::totalAmount),
    field(u"marginRate", &OrderItemDTO::marginRate),
    field(u"interestRate", &OrderItemDTO::interestRate),
    field(u"stopLose", &OrderItemDTO::stopLose),
    field(u"stopProfit", &OrderItemDTO::stopProfit),
    field(u"profit", &OrderItemDTO::profit),
    field(u"coinType", &OrderItemDTO::coinType),
    field(u"flowFee", &OrderItemDTO::flowFee),
    field(u"commission", &OrderItemDTO::commission),
    field(u"hasFollow", &OrderItemDTO::hasFollow),
    field(u"followNickname", &OrderItemDTO::followNickname),
    field(u"followAvatar", &OrderItemDTO::followAvatar),
    instantField(u"gmtOpen", &OrderItemDTO::gmtOpen),
    instantField(u"gmtClose", &OrderItemDTO::gmtClose),
    field(u"pricePrecision", &OrderItemDTO::pricePrecision),
    field(u"closeFee", &OrderItemDTO::closeFee),
    field(u"closePrice", &OrderItemDTO::closePrice),
};

} // namespace

OrderItemDTO OrderItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    return readFields<OrderItemDTO>(kOrderItemDTOFields, json, now);
}

JsonObject OrderItemDTO::toJson() const
{
    return writeFields(kOrderItemDTOFields, *this);
}

} // namespace tavrin
