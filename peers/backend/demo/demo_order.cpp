/*
 * Writes one order as JSON, in the same shape for open positions, pending orders and closed
 * trades. Stored fields go out as they are, the name, market and precision come from the
 * instrument list, and the caller supplies the profit because an order holds no current quote.
 * Decimals become text, and optional values that are not set become null.
 */
#include "backend/demo/demo_order.h"

#include "backend/demo/demo_instrument.h"

namespace tavrin {

namespace {

JsonValue decimalOrNull(const std::optional<Decimal> &value)
{
    return value ? JsonValue(value->toString()) : JsonValue();
}

JsonValue text(const Decimal &value) { return value.toString(); }

} // namespace

JsonObject DemoOrder::toJson(const std::optional<Decimal> &profit) const
{
    // A ticker missing from this list does not stop the order from being written: its tickerName,
    // marketType and pricePrecision are null and the other keys are filled as usual.
    const DemoInstrument *instrument = DemoInstruments::find(ticker);
    JsonObject item;
    item.append(QStringLiteral("tickerName"), instrument ? JsonValue(instrument->name) : JsonValue());
    item.append(QStringLiteral("tickerLogo"), DemoInstruments::logo(ticker));
    item.append(QStringLiteral("orderId"), orderId);
    item.append(QStringLiteral("ticker"), ticker);
    item.append(QStringLiteral("marketType"), instrument ? JsonValue(instrument->market) : JsonValue());
    item.append(QStringLiteral("orderType"), orderType);
    item.append(QStringLiteral("orderSide"), orderSide);
    item.append(QStringLiteral("qty"), text(qty));
    item.append(QStringLiteral("closeQty"), text(closeQty));
    item.append(QStringLiteral("price"), text(price));
    item.append(QStringLiteral("fee"), text(fee));
    item.append(QStringLiteral("marginAmount"), text(marginAmount));
    // Worked out on each call from the open or limit price, not the close price: 2 at 1.5 gives 3.
    item.append(QStringLiteral("totalAmount"), text(totalAmount()));
    item.append(QStringLiteral("marginRate"), text(Decimal::fromInt64(marginRate)));
    item.append(QStringLiteral("interestRate"), text(Decimal()));
    item.append(QStringLiteral("stopLose"), decimalOrNull(stopLoss));
    item.append(QStringLiteral("stopProfit"), decimalOrNull(takeProfit));
    item.append(QStringLiteral("profit"), decimalOrNull(profit));
    item.append(QStringLiteral("coinType"), coinType);
    item.append(QStringLiteral("flowFee"), text(Decimal()));
    item.append(QStringLiteral("commission"), text(Decimal()));
    item.append(QStringLiteral("hasFollow"), false);
    item.append(QStringLiteral("followNickname"), JsonValue());
    item.append(QStringLiteral("followAvatar"), JsonValue());
    item.append(QStringLiteral("gmtOpen"), gmtOpen);
    item.append(QStringLiteral("gmtClose"), gmtClose ? JsonValue(*gmtClose) : JsonValue());
    item.append(QStringLiteral("pricePrecision"), instrument ? JsonValue(instrument->pricePrecision) : JsonValue());
    // Unlike closePrice, closeFee and closeQty are not optional, so an order that is not closed
    // carries their default value instead of null.
    item.append(QStringLiteral("closeFee"), text(closeFee));
    item.append(QStringLiteral("closePrice"), decimalOrNull(closePrice));
    return item;
}

} // namespace tavrin
