/*
 * Turns one order into the six strings of a table row and supplies the titles, so both lists must
 * keep the same order. The row takes its time and quantity by the order's state and shows a dash
 * where the time, ticker, price or quantity is absent.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_order_rows.h"

#include "app/dataSdk/enums/order_side_enum.h"

#include <QDateTime>

namespace tavrin {

namespace {

const QString kNone = QStringLiteral("—");

template <typename Value>
QString textOr(const std::optional<Value> &value)
{
    return value ? value->toString() : kNone;
}

QString stateText(QuantMonitorOrderState state)
{
    switch (state) {
    case QuantMonitorOrderState::closed:
        return QStringLiteral("平仓已确认");
    case QuantMonitorOrderState::pending:
        return QStringLiteral("挂单中");
    case QuantMonitorOrderState::holding:
        break;
    }
    return QStringLiteral("开仓已确认");
}

} // namespace

QStringList quantMonitorOrderColumns()
{
    return {QStringLiteral("时间"), QStringLiteral("合约"), QStringLiteral("方向"),
            QStringLiteral("委托价"), QStringLiteral("数量"), QStringLiteral("状态")};
}

QStringList quantMonitorOrderRow(const QuantMonitorOrder &order)
{
    const OrderItemDTO &item = order.item;
    const bool closed = order.state == QuantMonitorOrderState::closed;
    // A confirmation time wins. Without one, a closed order shows gmtClose if it has one, and
    // everything else shows gmtOpen.
    std::optional<qint64> at = order.confirmedAt;
    if (!at)
        at = closed && item.gmtClose ? item.gmtClose : item.gmtOpen;
    const QString time = at ? QDateTime::fromMSecsSinceEpoch(*at).toLocalTime().toString(QStringLiteral("HH:mm:ss")) : kNone;
    const bool buy = item.orderSide && item.orderSide->wire() == 1;
    // A closed order with closeQty 2 and qty 5 shows 2; the same order while holding shows 5.
    const std::optional<Quantity> quantity = closed && item.closeQty ? item.closeQty : item.qty;
    return {time,
            item.ticker && !item.ticker->isEmpty() ? *item.ticker : kNone,
            buy ? QStringLiteral("多") : QStringLiteral("空"),
            textOr(item.price),
            textOr(quantity),
            stateText(order.state)};
}

} // namespace tavrin
