/*
 * Decides whether a step of a live session may still act, and gives such steps their log, API
 * client and position lists. current compares the login session captured at construction, the
 * account, the product and the generation with what holds now, and require turns a mismatch into a
 * StateError.
 */
#include "app/quant/presentation/live/quant_live_run.h"

#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/services/account/account_session.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

QuantLiveRun::QuantLiveRun(QuantLivePositionsMonitor &positions, QuantLiveProductSelection &products,
                           QuantMonitorLogs &logs)
    : positionsMonitor(positions), accountMonitor(positions.accounts()), productSelection(products),
      monitorLog(logs), accountSession(AccountSession::capture())
{
}

bool QuantLiveRun::current(qint64 generation) const
{
    // A step carrying generation 3 stops once runGeneration is 4, even though a newer run is
    // going.
    if (AccountSession::capture() != accountSession || disposed || !running || generation != runGeneration)
        return false;
    if (!accountMonitor.ready() || accountMonitor.walletNumber() != walletNumber || accountMonitor.coin() != coin)
        return false;
    const QuantLiveProductSelection &product = productSelection;
    return product.bound() && !product.loading() && !product.disposed() && !product.error()
           && product.marketType() == market && product.ticker() == ticker;
}

void QuantLiveRun::require(qint64 generation) const
{
    if (!current(generation))
        throw StateError(QStringLiteral("策略会话已停止或账户、产品发生变化"));
}

void QuantLiveRun::log(const QString &title, const QString &text, bool order, bool error) const
{
    // A disposed run's steps may still end later (its session's release
    // answered after its monitor went away); the log may be gone by then.
    if (disposed)
        return;
    monitorLog.add(order ? QuantReplayLogCategory::order : QuantReplayLogCategory::runtime, title, text, error);
}

std::shared_ptr<ApiProvider> QuantLiveRun::api() const
{
    // Only the presence of a client is checked, so this does not stand in for require.
    std::shared_ptr<ApiProvider> client = accountMonitor.api();
    if (!client)
        throw StateError(QStringLiteral("策略会话已停止或账户、产品发生变化"));
    return client;
}

QList<OrderItemDTO> QuantLiveRun::ownedPositions() const
{
    QList<OrderItemDTO> owned;
    for (const OrderItemDTO &position : positionsMonitor.positions()) {
        // Positions without an id are left out, since ownership is known by id alone.
        if (position.orderId && ownedOrders.contains(*position.orderId))
            owned.append(position);
    }
    return owned;
}

// Covers the orders of the whole account, not just those the run owns.
QList<OrderId> QuantLiveRun::heldOrderIds() const
{
    QList<OrderId> ids;
    for (const OrderItemDTO &order : accountMonitor.orders()) {
        if (order.orderId)
            ids.append(*order.orderId);
    }
    return ids;
}

qint64 quantLiveSideValue(const QString &side)
{
    if (side == u"long")
        return 1;
    if (side == u"short")
        return 0;
    throw StateError(QStringLiteral("交易方向无效"));
}

// Takes the numbers of quantLiveSideValue but does not reject others: whatever is not 1 reads as
// short.
QString quantLiveSideText(qint64 side)
{
    return side == 1 ? QStringLiteral("多") : QStringLiteral("空");
}

} // namespace tavrin
