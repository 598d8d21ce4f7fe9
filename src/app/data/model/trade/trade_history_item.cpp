#include "app/data/model/trade/trade_history_item.h"

#include "app/data/model/trade/decimal_number.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject TradeHistoryItem::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"market", market)
        .text(u"ticker", ticker)
        .text(u"icon", icon)
        .text(u"fullName", fullName)
        .integer(u"marginRatio", marginRatio)
        .boolean(u"isCreate", isCreate)
        .boolean(u"isBuy", isBuy)
        .boolean(u"isUsd", isUsd)
        .put(u"quantity", decimalNumber(quantity.decimal()))
        .decimal(u"openPrice", openPrice.decimal())
        .decimal(u"closePrice", closePrice.decimal())
        .decimal(u"amount", amount)
        .decimal(u"lossProfit", lossProfit)
        .isoTime(u"openTime", openTime)
        .isoTime(u"closeTime", closeTime)
        .text(u"brokerName", brokerName)
        .text(u"accountType", accountType)
        .decimal(u"fee", fee)
        .decimal(u"interestRatio", interestRatio)
        .decimal(u"margin", margin);
    return w.object();
}

} // namespace tavrin
