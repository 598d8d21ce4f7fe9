#include "app/quant/presentation/live/quant_monitor_logs.h"

#include "app/events/trade_events.h"
#include "app/quant/presentation/live/quant_order_pages.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <QRegularExpression>

#include <utility>

namespace tavrin {

namespace {

const QString dash = QStringLiteral("—");
const QString dot = QStringLiteral(" · ");

QString orDash(const std::optional<QString> &text)
{
    return text ? *text : dash;
}

template <typename V>
QString decimalOrDash(const std::optional<V> &value)
{
    return value ? value->toString() : dash;
}

QString idOf(const OrderItemDTO &item)
{
    return item.orderId ? item.orderId->text() : dash;
}

// The first `limit` UTF-16 units, one fewer when the cut would split a
// surrogate pair.
QString cut(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype end = limit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + u'…';
}

} // namespace

QuantMonitorLogs::QuantMonitorLogs(Options options) : options_(std::move(options))
{
    if (!options_.now)
        options_.now = [] { return Clock::current().now().toLocalTime(); };
    const auto follow = [this](const auto &followed, void (QuantMonitorLogs::*handler)()) {
        if (followed.follow)
            following_.push_back(followed.follow([this, handler] { (this->*handler)(); }));
    };
    follow(options_.account, &QuantMonitorLogs::accountChanged);
    follow(options_.positions, &QuantMonitorLogs::positionsChanged);
    follow(options_.product, &QuantMonitorLogs::productChanged);
    EventBus &bus = options_.bus ? *options_.bus : eventBus();
    following_.push_back(bus.subscribeAll([this](const EventBus::EventPtr &event) {
        if (event)
            onEvent(*event);
    }));
    accountChanged();
    productChanged();
}

Subscription QuantMonitorLogs::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void QuantMonitorLogs::add(QuantReplayLogCategory category, const QString &title, const QString &text, bool error)
{
    if (disposed_)
        return;
    const QString time = options_.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const qint64 n = ++sequence_;
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QString message = cut(text, maximumText);
    message.replace(lineBreaks, QStringLiteral(" "));
    entries_.append(QuantReplayLog{QStringLiteral("live-") + QString::number(n), time, title, message, -1, int(n),
                                   category, error});
    listeners_.notify();
}

void QuantMonitorLogs::setCategory(QuantReplayLogCategory category, bool visible)
{
    if (visible)
        visible_.insert(category);
    else
        visible_.erase(category);
    listeners_.notify();
}

void QuantMonitorLogs::clear()
{
    if (disposed_ || entries_.isEmpty())
        return;
    entries_.clear();
    listeners_.notify();
}

void QuantMonitorLogs::selectModel(const QString &name)
{
    add(QuantReplayLogCategory::runtime, QStringLiteral("选择模型"), accountLabel() + dot + name);
}

void QuantMonitorLogs::dispose()
{
    disposed_ = true;
    following_.clear();
    listeners_.close();
}

QString QuantMonitorLogs::accountLabel() const
{
    if (!options_.account.read)
        return dash;
    const QuantMonitorLogsAccount account = options_.account.read();
    return account.coinCode && !account.label.isEmpty() ? account.label : dash;
}

void QuantMonitorLogs::accountChanged()
{
    if (disposed_ || !options_.account.read)
        return;
    const QuantMonitorLogsAccount account = options_.account.read();
    const QString a = account.coinCode && !account.label.isEmpty() ? account.label : dash;
    const std::optional<QString> key =
        account.coinCode ? std::optional<QString>(QString::number(*account.coinCode)) : std::nullopt;
    const bool changed = key != accountKey_;
    if (changed || account.switching) {
        accountKey_ = key;
        known_.clear();
        knownOrder_.clear();
        seenCloses_.clear();
        heldRead_ = false;
        todayRead_ = false;
        lastWallet_.reset();
        lastOrders_.reset();
        if (changed && key)
            add(QuantReplayLogCategory::runtime, QStringLiteral("读取账户"), a);
    }
    const std::optional<QString> failure = account.error ? account.error : account.ordersError;
    if (failure && failure != accountError_)
        add(QuantReplayLogCategory::runtime, QStringLiteral("账户读取失败"), a + dot + *failure, true);
    accountError_ = failure;
    if (!account.ready)
        return;
    if (account.wallet != lastWallet_) {
        lastWallet_ = account.wallet;
        add(QuantReplayLogCategory::runtime, QStringLiteral("账户已更新"),
            a + QStringLiteral(" · 余额 ") + orDash(account.balance) + QStringLiteral(" · 可用 ") +
                orDash(account.available) + QStringLiteral(" · 浮动盈亏 ") + orDash(account.floating));
    }
    if (account.orders == lastOrders_)
        return;
    lastOrders_ = account.orders;
    QList<QString> order;
    QHash<QString, OrderItemDTO> fresh;
    if (account.orders) {
        for (const OrderItemDTO &item : *account.orders) {
            if (!item.orderId || !item.coinType || !account.coinCode || item.coinType->wire() != *account.coinCode)
                continue;
            const QString &id = item.orderId->text();
            if (!fresh.contains(id))
                order.append(id);
            fresh.insert(id, item);
        }
    }
    const auto pending = [](const OrderItemDTO &item) { return item.orderType && item.orderType->wire() == 1; };
    if (heldRead_) {
        for (const QString &id : order) {
            const OrderItemDTO &now = fresh.value(id);
            const auto before = known_.constFind(id);
            const auto typeOf = [](const OrderItemDTO &item) {
                return item.orderType ? std::optional<qint64>(item.orderType->wire()) : std::nullopt;
            };
            if (before != known_.cend() && typeOf(*before) == typeOf(now)) {
                if (before->qty != now.qty)
                    add(QuantReplayLogCategory::position, QStringLiteral("持仓数量变化"),
                        a + dot + orDash(now.ticker) + dot + id + dot + decimalOrDash(before->qty) +
                            QStringLiteral(" → ") + decimalOrDash(now.qty));
                continue;
            }
            add(pending(now) ? QuantReplayLogCategory::order : QuantReplayLogCategory::position,
                pending(now) ? QStringLiteral("新增挂单") : QStringLiteral("持仓已确认"),
                a + dot + orDash(now.ticker) + dot + id + QStringLiteral(" · 数量 ") + decimalOrDash(now.qty) +
                    QStringLiteral(" · 价格 ") + decimalOrDash(now.price));
        }
        for (const QString &id : knownOrder_) {
            if (!fresh.contains(id))
                add(QuantReplayLogCategory::order, QStringLiteral("已移出当前订单"),
                    a + dot + orDash(known_.value(id).ticker) + dot + id);
        }
    } else {
        const qsizetype positions = options_.positions.read ? options_.positions.read().positions : 0;
        qsizetype pendingCount = 0;
        for (const OrderItemDTO &item : fresh)
            pendingCount += pending(item) ? 1 : 0;
        add(QuantReplayLogCategory::position, QStringLiteral("持仓已读取"),
            a + dot + QString::number(positions) + QStringLiteral(" 笔持仓 · ") + QString::number(pendingCount) +
                QStringLiteral(" 笔挂单"));
    }
    known_ = std::move(fresh);
    knownOrder_ = std::move(order);
    heldRead_ = true;
}

void QuantMonitorLogs::positionsChanged()
{
    if (disposed_ || !options_.positions.read)
        return;
    const QuantMonitorLogsPositions positions = options_.positions.read();
    const QString a = accountLabel();
    if (positions.executionsError && positions.executionsError != executionsError_)
        add(QuantReplayLogCategory::order, QStringLiteral("模型订单本地保存异常"), a + dot + *positions.executionsError,
            true);
    executionsError_ = positions.executionsError;
    if (positions.lastAction && positions.lastAction->seq != actionSeq_) {
        actionSeq_ = positions.lastAction->seq;
        add(QuantReplayLogCategory::order, positions.lastAction->title, positions.lastAction->text,
            positions.lastAction->error);
    }
    if (positions.historyError && positions.historyError != historyError_)
        add(QuantReplayLogCategory::order, QStringLiteral("订单历史读取失败"), a + dot + *positions.historyError, true);
    historyError_ = positions.historyError;
    const bool ready = options_.account.read && options_.account.read().ready;
    if (!ready || positions.historyLoading || positions.historyError)
        return;
    for (const QuantMonitorLogsPositions::TodayOrder &today : positions.todayOrders) {
        if (!today.closed || today.recorded || !today.item.orderId)
            continue;
        const QString key = quantOrderHistoryKey(today.item);
        if (seenCloses_.contains(key))
            continue;
        seenCloses_.insert(key);
        if (todayRead_)
            add(QuantReplayLogCategory::order, QStringLiteral("平仓已确认"),
                a + dot + orDash(today.item.ticker) + dot + idOf(today.item) + QStringLiteral(" · 成交价 ") +
                    decimalOrDash(today.item.closePrice) + QStringLiteral(" · 盈亏 ") + decimalOrDash(today.item.profit));
    }
    if (!todayRead_)
        add(QuantReplayLogCategory::order, QStringLiteral("今日订单已读取"),
            a + dot + QString::number(positions.todayOrders.size()) + QStringLiteral(" 条记录"));
    todayRead_ = true;
}

void QuantMonitorLogs::productChanged()
{
    if (disposed_ || !options_.product.read)
        return;
    const QuantMonitorLogsProduct product = options_.product.read();
    const QString a = accountLabel();
    if (product.error && product.error != productError_)
        add(QuantReplayLogCategory::runtime, QStringLiteral("产品读取失败"), a + dot + *product.error, true);
    productError_ = product.error;
    std::optional<QString> key;
    if (product.chosen && !product.error)
        key = QString::number(product.chosen->marketType) + u':' + product.chosen->ticker;
    if (key && key != productKey_)
        add(QuantReplayLogCategory::runtime, QStringLiteral("交易产品已选择"),
            a + dot + product.chosen->marketCode + dot + product.chosen->ticker);
    productKey_ = key;
}

void QuantMonitorLogs::onEvent(const AppEvent &event)
{
    // The bus carries every price tick: the account is read only for the
    // two notices logged, never for the events passed over.
    const auto *timeout = dynamic_cast<const OrderCreateTimeoutEvent *>(&event);
    const auto *forced = timeout ? nullptr : dynamic_cast<const OrderFocusCloseSuccessEvent *>(&event);
    if (!timeout && !forced)
        return;
    if (disposed_ || !options_.account.read || !options_.account.read().ready)
        return;
    if (timeout) {
        add(QuantReplayLogCategory::order, QStringLiteral("交易服务通知"),
            timeout->reason.value_or(QStringLiteral("下单结果未确认")) + QStringLiteral("（通知未提供账户标识）"), true);
    } else if (forced->data.orderId && known_.contains(*forced->data.orderId)) {
        add(QuantReplayLogCategory::position, QStringLiteral("强制平仓通知"),
            accountLabel() + dot + *forced->data.orderId + dot + orDash(forced->data.reason));
    }
}

} // namespace tavrin
