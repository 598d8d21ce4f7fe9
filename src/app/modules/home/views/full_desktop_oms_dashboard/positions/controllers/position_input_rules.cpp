/*
 * Turns the text typed into the stop and close dialogs into checked decimals, and builds the
 * order-update bodies that carry them. Both parsers go through decimalOf, which turns a parse
 * exception into an empty optional, so bad input comes back as a value. An empty price travels on
 * as a missing decimal, which the two builders turn into a clear flag.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_input_rules.h"

#include <exception>

namespace tavrin {

namespace {

std::optional<Decimal> decimalOf(QString text)
{
    text.remove(QLatin1Char(','));
    try {
        return Decimal::parse(QStringView(text));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Decimal> parseCloseQuantity(const QString &text, const Decimal &positionQty)
{
    const std::optional<Decimal> qty = decimalOf(text);
    // With a position of 1500, "1,200" gives 1200, while "0", "-5" and "1,600" give none; exactly
    // 1500 closes it all.
    if (!qty || qty->sign() <= 0 || *qty > positionQty)
        return std::nullopt;
    return qty;
}

StopPriceInput parseStopPrice(const QString &text)
{
    QString cleaned = text.trimmed();
    cleaned.remove(QLatin1Char(','));
    if (cleaned.isEmpty())
        return {true, std::nullopt};
    const std::optional<Decimal> price = decimalOf(cleaned);
    // The default result has valid false. Test valid before price, since a missing price on a
    // valid result means clear the stop.
    if (!price || price->sign() <= 0)
        return {};
    return {true, price};
}

OrderUpdateDTO oneStopChange(const OrderItemDTO &row, bool takeProfit, const std::optional<Decimal> &price)
{
    OrderUpdateDTO change;
    change.orderId = row.orderId;
    if (takeProfit) {
        change.stopProfit = typedOf<Price>(price);
        // The untouched stop goes along with the row's value and its clear flag off.
        change.stopLose = row.stopLose;
        change.clearTakeProfit = !price;
        change.clearStopLoss = false;
    } else {
        change.stopLose = typedOf<Price>(price);
        change.stopProfit = row.stopProfit;
        change.clearStopLoss = !price;
        change.clearTakeProfit = false;
    }
    return change;
}

OrderUpdateDTO bothStopsChange(const OrderId &orderId, const std::optional<Decimal> &takeProfit,
                               const std::optional<Decimal> &stopLoss)
{
    OrderUpdateDTO change;
    change.orderId = orderId;
    change.stopProfit = typedOf<Price>(takeProfit);
    change.stopLose = typedOf<Price>(stopLoss);
    change.clearTakeProfit = !takeProfit;
    change.clearStopLoss = !stopLoss;
    return change;
}

} // namespace tavrin
