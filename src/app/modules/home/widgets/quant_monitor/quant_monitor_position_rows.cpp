/*
 * Turns the monitor's positions and orders into rows of seven texts, with a key for each row. of()
 * builds the whole view for the current tab and asks the same source for error, loading and the
 * note. Position rows can go through Formed, which keeps them between calls and renews only the
 * two profit cells when a profit moves. closeQuantity() stands apart and checks what the user
 * typed against the holding.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"

#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_position_return.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/utils/format/decimal_text.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace tavrin {

namespace {

const QString kNoCell = QStringLiteral("—");

// Unwraps an optional holder of a decimal, so that an absent field stays absent and later shows as
// a dash.
std::optional<Decimal> heldDecimal(const auto &value)
{
    return value ? std::optional<Decimal>(value->decimal()) : std::nullopt;
}

} // namespace

QStringList QuantMonitorPositionRows::headers(bool ordersTab)
{
    if (ordersTab) {
        return {QStringLiteral("时间"), QStringLiteral("合约"), QStringLiteral("方向"), QStringLiteral("数量"),
                QStringLiteral("委托价"), QStringLiteral("成交价"), QStringLiteral("订单状态")};
    }
    return {QStringLiteral("合约"), QStringLiteral("方向"), QStringLiteral("持仓量"), QStringLiteral("均价"),
            QStringLiteral("浮动盈亏"), QStringLiteral("盈亏比"), QStringLiteral("订单状态")};
}

QString QuantMonitorPositionRows::number(const std::optional<Decimal> &value, std::optional<qint64> precision)
{
    if (!value)
        return kNoCell;
    if (!precision)
        return value->toString();
    // Clamped while still 64 bits wide, so the narrowing to int cannot overflow: a precision of 12
    // gives 8 and -1 gives 0.
    return decimalFixedText(*value, int(std::clamp<qint64>(*precision, 0, 8)));
}

QString QuantMonitorPositionRows::signedAmount(const Decimal &value)
{
    // Only a value above 0 needs a sign added: zero stays bare, and a negative one brings its own
    // minus.
    return (value > Decimal() ? QStringLiteral("+") : QString()) + decimalFixedText(value, 2);
}

QString QuantMonitorPositionRows::time(std::optional<qint64> epochMs)
{
    if (!epochMs)
        return kNoCell;
    return QDateTime::fromMSecsSinceEpoch(*epochMs).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

QString QuantMonitorPositionRows::direction(const OrderItemDTO &item)
{
    if (!item.orderSide)
        return kNoCell;
    // Side 1 reads long and side 0 short; an absent or other side shows the dash instead of a
    // guess.
    if (item.orderSide->wire() == 1)
        return QStringLiteral("多");
    if (item.orderSide->wire() == 0)
        return QStringLiteral("空");
    return kNoCell;
}

QuantMonitorPositionRows::Row QuantMonitorPositionRows::position(const OrderItemDTO &held,
                                                                 const std::optional<Decimal> &floating,
                                                                 const QString &accountLabel)
{
    auto [profitText, ratioText] = figures(held, floating, accountLabel);
    // The cells must keep the order of headers(false). The two figures land at 4 and 5, the
    // indexes that figureColumns gives to Formed and the table.
    return {{held.ticker && !held.ticker->isEmpty() ? *held.ticker : kNoCell, direction(held), number(heldDecimal(held.qty)),
             number(heldDecimal(held.price), held.pricePrecision), std::move(profitText), std::move(ratioText),
             QStringLiteral("持仓中")},
            QStringLiteral("quant-monitor-position-") + (held.orderId ? held.orderId->text() : QString()),
            floating};
}

std::pair<QString, QString> QuantMonitorPositionRows::figures(const OrderItemDTO &held, const std::optional<Decimal> &floating,
                                                              const QString &accountLabel)
{
    // The return is in percent already and is not scaled here: a ratio of 5 reads "+5.00%".
    // Without a ratio the cell shows the dash, even if the profit is known.
    const std::optional<Decimal> ratio = quantMonitorPositionReturn(floating, amountOf(held.totalAmount));
    QString ratioText = ratio ? (*ratio > Decimal() ? QStringLiteral("+") : QString()) + decimalFixedText(*ratio, 2) +
                                    QLatin1Char('%')
                              : kNoCell;
    return {floating ? signedAmount(*floating) + QLatin1Char(' ') + accountLabel : kNoCell, std::move(ratioText)};
}

QuantMonitorPositionRows::Row QuantMonitorPositionRows::order(const QuantMonitorOrder &order)
{
    const OrderItemDTO &item = order.item;
    const bool closed = order.state == QuantMonitorOrderState::closed;
    // A closed order shows the quantity that was closed; if it carries none, the order's own
    // quantity stands in.
    const std::optional<Decimal> quantity = closed && item.closeQty ? heldDecimal(item.closeQty) : heldDecimal(item.qty);
    QString fill = kNoCell;
    // The fill price depends on the state: the close price once closed, the order's price while
    // holding, and the dash while pending.
    if (closed)
        fill = number(heldDecimal(item.closePrice), item.pricePrecision);
    else if (order.state == QuantMonitorOrderState::holding)
        fill = number(heldDecimal(item.price), item.pricePrecision);
    const QString status = closed ? QStringLiteral("已平仓")
                                  : order.state == QuantMonitorOrderState::pending ? QStringLiteral("待成交")
                                                                                   : QStringLiteral("持仓中");
    // Same order as headers(true). The ticker falls back to the dash when it is absent or empty,
    // and the row carries no profit value.
    return {{time(order.orderTime()), item.ticker && !item.ticker->isEmpty() ? *item.ticker : kNoCell, direction(item),
             number(quantity), number(heldDecimal(item.price), item.pricePrecision), fill, status},
            QStringLiteral("quant-monitor-order-") + order.key(),
            std::nullopt};
}

const QuantMonitorPositionRows::Row &QuantMonitorPositionRows::Formed::position(const QList<OrderItemDTO> &held, qsizetype index,
                                                                              const std::optional<Decimal> &floating,
                                                                              const QString &accountLabel)
{
    // The positions' list is shared while no load replaced it: the same
    // data is the same orders.
    if (held.constData() != held_.constData() || held.size() != held_.size() || accountLabel != label_) {
        // Keeping a copy holds the shared buffer alive, so its address cannot be reused by another
        // list while it is compared above. Without it a new list at the old address could pass for
        // the same one.
        held_ = held;
        label_ = accountLabel;
        rows_ = QList<std::optional<Entry>>(held.size());
    }
    // The index must lie within the list; the slots were sized to match it. An empty slot means
    // that the row has not been asked for since the last reset.
    std::optional<Entry> &entry = rows_[index];
    if (!entry) {
        entry = Entry{floating, QuantMonitorPositionRows::position(held[index], floating, accountLabel)};
    } else if (entry->floating != floating) {
        // A pushed profit changes only the figures: the position's other
        // cells are the same order's, formed already.
        auto [profitText, ratioText] = figures(held[index], floating, accountLabel);
        entry->row.cells[figureColumns[0]] = std::move(profitText);
        entry->row.cells[figureColumns[1]] = std::move(ratioText);
        // The row's raw profit and the entry's compared value move together with the texts, or the
        // next call would judge by an old profit.
        entry->row.pnl = floating;
        entry->floating = floating;
    }
    // The reference points into the kept rows and ends when another list or label resets them.
    return entry->row;
}

QuantMonitorPositionRows::View QuantMonitorPositionRows::of(const QuantMonitorPositions &positions, Formed *formed)
{
    const QuantMonitorAccounts &accounts = positions.monitor();
    View view;
    view.ordersTab = positions.ordersTab();
    const QString label = accounts.selectedLabel().value_or(QString());
    if (view.ordersTab) {
        for (const QuantMonitorOrder &each : positions.todayOrders())
            view.rows << order(each);
    } else {
        const QList<OrderItemDTO> held = positions.positions();
        for (qsizetype i = 0; i < held.size(); ++i) {
            const std::optional<Decimal> floating = positions.floating(held[i]);
            view.rows << (formed ? formed->position(held, i, floating, label) : position(held[i], floating, label));
        }
    }
    view.error = accounts.error();
    // The first error found wins: accounts, then orders, then the history, which counts on the
    // orders tab alone.
    if (!view.error)
        view.error = accounts.ordersError();
    if (!view.error && view.ordersTab)
        view.error = positions.historyError();
    // Account switching or loading counts on both tabs; after that, each tab waits only for its
    // own source.
    view.loading = accounts.switching() || accounts.loadingAccounts() ||
                   (view.ordersTab ? positions.historyLoading() : accounts.ordersLoading());
    if (!accounts.selected())
        view.note = QStringLiteral("请先选择账户");
    else
        view.note = view.ordersTab ? QStringLiteral("暂无订单") : QStringLiteral("暂无持仓");
    return view;
}

std::optional<Decimal> QuantMonitorPositionRows::closeQuantity(const QString &typed, const std::optional<Decimal> &held)
{
    QString plain = typed;
    // Commas go wherever they stand, spaces only at the ends: " 1,000.5 " becomes "1000.5", while
    // "1 000" fails the pattern below.
    plain.remove(QLatin1Char(','));
    plain = plain.trimmed();
    // Digits with at most one point: no sign, no exponent, no letters.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)?|\\.[0-9]+")));
    // ".5" and "0.5" match; "5.", "+5" and "1e3" do not, nor does an empty text.
    if (!digits.match(plain).hasMatch())
        return std::nullopt;
    const std::optional<Decimal> quantity = Decimal::tryParse(plain);
    // With a holding of 3, typing 3 passes, while 0 and 3.01 give none. Without a known holding
    // nothing passes.
    if (!quantity || *quantity <= Decimal() || !held || *quantity > *held)
        return std::nullopt;
    return quantity;
}

} // namespace tavrin
