#include "app/dataSdk/models/order/order_item_dto.h"

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The amounts are counted in the order's coin.
constexpr CoinCodeKey kOrderCoin{u"coinType"};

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
    moneyField(u"fee", &OrderItemDTO::fee, kOrderCoin),
    moneyField(u"marginAmount", &OrderItemDTO::marginAmount, kOrderCoin),
    moneyField(u"totalAmount", &OrderItemDTO::totalAmount, kOrderCoin),
    field(u"marginRate", &OrderItemDTO::marginRate),
    field(u"interestRate", &OrderItemDTO::interestRate),
    field(u"stopLose", &OrderItemDTO::stopLose),
    field(u"stopProfit", &OrderItemDTO::stopProfit),
    moneyField(u"profit", &OrderItemDTO::profit, kOrderCoin),
    field(u"coinType", &OrderItemDTO::coinType),
    moneyField(u"flowFee", &OrderItemDTO::flowFee, kOrderCoin),
    moneyField(u"commission", &OrderItemDTO::commission, kOrderCoin),
    field(u"hasFollow", &OrderItemDTO::hasFollow),
    field(u"followNickname", &OrderItemDTO::followNickname),
    field(u"followAvatar", &OrderItemDTO::followAvatar),
    instantField(u"gmtOpen", &OrderItemDTO::gmtOpen),
    instantField(u"gmtClose", &OrderItemDTO::gmtClose),
    field(u"pricePrecision", &OrderItemDTO::pricePrecision),
    moneyField(u"closeFee", &OrderItemDTO::closeFee, kOrderCoin),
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
