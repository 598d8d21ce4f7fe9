#include "app/dataSdk/models/order/order_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"
#include "app/utils/model/utc_str_to_epoch_ms.h"

namespace tavrin {

OrderItemDTO OrderItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    ModelReader r(json, now);
    return OrderItemDTO{
        .tickerName = r.text(u"tickerName"),
        .tickerLogo = r.text(u"tickerLogo"),
        .orderId = r.text(u"orderId"),
        .ticker = r.text(u"ticker"),
        .marketType = r.integer(u"marketType"),
        .orderType = r.integer(u"orderType"),
        .orderSide = r.integer(u"orderSide"),
        .qty = r.decimal(u"qty"),
        .closeQty = r.decimal(u"closeQty"),
        .price = r.decimal(u"price"),
        .fee = r.decimal(u"fee"),
        .marginAmount = r.decimal(u"marginAmount"),
        .totalAmount = r.decimal(u"totalAmount"),
        .marginRate = r.decimal(u"marginRate"),
        .interestRate = r.decimal(u"interestRate"),
        .stopLose = r.decimal(u"stopLose"),
        .stopProfit = r.decimal(u"stopProfit"),
        .profit = r.decimal(u"profit"),
        .coinType = r.integer(u"coinType"),
        .flowFee = r.decimal(u"flowFee"),
        .commission = r.decimal(u"commission"),
        .hasFollow = r.boolean(u"hasFollow"),
        .followNickname = r.text(u"followNickname"),
        .followAvatar = r.text(u"followAvatar"),
        .gmtOpen = readInstantField(json, u"gmtOpen", now),
        .gmtClose = readInstantField(json, u"gmtClose", now),
        .pricePrecision = r.integer(u"pricePrecision"),
        .closeFee = r.decimal(u"closeFee"),
        .closePrice = r.decimal(u"closePrice"),
    };
}

JsonObject OrderItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"tickerName", tickerName)
        .text(u"tickerLogo", tickerLogo)
        .text(u"orderId", orderId)
        .text(u"ticker", ticker)
        .integer(u"marketType", marketType)
        .integer(u"orderType", orderType)
        .integer(u"orderSide", orderSide)
        .decimal(u"qty", qty)
        .decimal(u"closeQty", closeQty)
        .decimal(u"price", price)
        .decimal(u"fee", fee)
        .decimal(u"marginAmount", marginAmount)
        .decimal(u"totalAmount", totalAmount)
        .decimal(u"marginRate", marginRate)
        .decimal(u"interestRate", interestRate)
        .decimal(u"stopLose", stopLose)
        .decimal(u"stopProfit", stopProfit)
        .decimal(u"profit", profit)
        .integer(u"coinType", coinType)
        .decimal(u"flowFee", flowFee)
        .decimal(u"commission", commission)
        .boolean(u"hasFollow", hasFollow)
        .text(u"followNickname", followNickname)
        .text(u"followAvatar", followAvatar)
        .integer(u"gmtOpen", gmtOpen)
        .integer(u"gmtClose", gmtClose)
        .integer(u"pricePrecision", pricePrecision)
        .decimal(u"closeFee", closeFee)
        .decimal(u"closePrice", closePrice);
    return w.object();
}

} // namespace tavrin
