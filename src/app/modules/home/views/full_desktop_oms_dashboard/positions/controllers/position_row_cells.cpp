/*
 * Builds the texts, tones and flash flags of one order-table row from an order and its live
 * figures. Three shared cells come first, then a fills row or an open row adds its own, with live
 * profit preferred over the order's stored one. Cells are matched to columns purely by position,
 * so their order has to follow the labels in positionTableColumns. The formatting helpers replace
 * a missing value with a dash.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_row_cells.h"

#include "app/dataSdk/enums/order_side_enum.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/date/local_epoch_cache.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString dash = QStringLiteral("—");

QString textOr(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : dash;
}

PositionCell direction(const OrderItemDTO &order)
{
    // A side that is absent or has no known member ends up empty here and shows the dash.
    const std::optional<OrderSideEnum> side = order.orderSide ? order.orderSide->member() : std::nullopt;
    const QString text = side ? label(*side).toString() : dash;
    return {fullDesktopText(text), side == OrderSideEnum::buy ? PositionTone::gain : PositionTone::loss};
}

PositionCell livePriceCell(const PositionRowInputs &row)
{
    if (!row.livePrice)
        return {dash};
    // Without a precision the price gets 2 decimals; a precision of 12 is cut to 8 and a negative
    // one raised to 0.
    const int decimals = int(std::clamp<qint64>(row.order.pricePrecision.value_or(2), 0, 8));
    return {decimalFixedText(*row.livePrice, decimals)};
}

} // namespace

QString positionNumber(const std::optional<Decimal> &value)
{
    return value ? value->toString() : dash;
}

QString positionTime(const std::optional<qint64> &epochMs)
{
    if (!epochMs)
        return dash;
    return LocalEpochCache::shared().localText(*epochMs, u"MM-dd HH:mm");
}

QString formatPositionPrice(const std::optional<Decimal> &price, const std::optional<qint64> &precision)
{
    if (!price)
        return QStringLiteral("--");
    if (!precision)
        return price->toString();
    // The clamp runs on the 64-bit value, before the narrowing to int, so a huge precision cannot
    // wrap into a wrong one.
    return decimalFixedText(*price, int(std::clamp<qint64>(*precision, 0, Decimal::kMaxScale)));
}

PositionTone profitTone(const Money &profit)
{
    return profit.sign() < 0 ? PositionTone::loss : PositionTone::gain;
}

QList<PositionCell> positionRowCells(const PositionRowInputs &row)
{
    const OrderItemDTO &order = row.order;
    // A pushed profit wins even when it is zero, because the test is for presence, not value.
    const std::optional<Money> profit = row.liveProfit ? row.liveProfit : order.profit;
    const auto number = [](const auto &value) { return PositionCell{positionNumber(value)}; };
    const auto firstOf = [](const auto &first, const auto &second) { return first ? first : second; };
    QList<PositionCell> cells{{textOr(order.ticker)}, {textOr(order.tickerName)}, direction(order)};
    // Three shared cells plus these seven make the ten of a fills row. Closing figures come first,
    // with the order's own quantity, fee and open time filling in when they are absent.
    if (row.history) {
        PositionCell realised = number(profit);
        if (profit)
            realised.tone = profitTone(*profit);
        cells << number(firstOf(order.closeQty, order.qty)) << number(order.price) << number(order.closePrice)
              << number(order.totalAmount) << realised << number(firstOf(order.closeFee, order.fee))
              << PositionCell{positionTime(order.gmtClose ? order.gmtClose : order.gmtOpen)};
        return cells;
    }
    // One column serves two figures: the profit with its tone when there is one, otherwise the
    // total amount in the plain text colour.
    PositionCell amount = number(profit ? profit : order.totalAmount);
    if (profit)
        amount.tone = profitTone(*profit);
    PositionCell price = livePriceCell(row);
    // Price and amount flash only on the positions tab; pending orders share this layout but stay
    // still.
    price.animate = amount.animate = row.position;
    // Eight more cells make eleven. The second one added is the fifth column, whose meaning
    // follows marginColumn just as its header label does.
    cells << number(order.qty)
          << (row.marginColumn ? number(firstOf(order.marginAmount, order.totalAmount)) : number(order.closeQty))
          << number(order.price) << price << amount << number(order.stopLose) << number(order.stopProfit)
          << PositionCell{positionTime(order.gmtOpen)};
    return cells;
}

} // namespace tavrin
