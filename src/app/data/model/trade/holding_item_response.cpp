#include "app/data/model/trade/holding_item_response.h"

#include "app/data/model/trade/decimal_number.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject HoldingItemResponse::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"market", market)
        .text(u"ticker", ticker)
        .boolean(u"isBuy", isBuy)
        .boolean(u"isUsd", isUsd)
        .decimal(u"price", price.decimal())
        .put(u"quantity", decimalNumber(quantity.decimal()))
        .decimal(u"amount", amount)
        .isoTime(u"time", time)
        .text(u"icon", icon)
        .text(u"fullName", fullName)
        .integer(u"marginRatio", marginRatio)
        .decimal(u"stopLoss", stopLoss.decimal())
        .decimal(u"takeProfit", takeProfit.decimal())
        .decimal(u"fee", fee)
        .decimal(u"interestRatio", interestRatio)
        .decimal(u"margin", margin)
        .decimal(u"profit", profit);
    return w.object();
}

} // namespace tavrin
