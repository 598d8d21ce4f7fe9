#pragma once

#include "app/quant/presentation/live/quant_live_monitors.h"
#include "app/quant/presentation/live/quant_live_recovery.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

class QuantMonitorLogs;
class StrategyComposition;

// The state of a live executor that its order, snapshot and protection
// steps share. Every wait of those steps owns a reference to it, so the
// executor may go while one of them still runs: they then fail their next
// `current` check and touch nothing else.
struct QuantLiveRun {
    QuantLiveRun(QuantLivePositionsMonitor &positionsMonitor, QuantLiveProductSelection &productSelection,
                 QuantMonitorLogs &monitorLog);

    QuantLivePositionsMonitor &positionsMonitor;
    QuantLiveAccountMonitor &accountMonitor;
    QuantLiveProductSelection &productSelection;
    QuantMonitorLogs &monitorLog;
    QString accountSession;

    bool disposed = false;
    bool running = false;
    bool warmingUp = false;
    qint64 runGeneration = 0;

    QString lastSignal = QStringLiteral("—");
    QString lastOrder = QStringLiteral("—");
    qint64 confirmedCount = 0;
    qint64 rejectedCount = 0;

    std::optional<qint64> lastSnapshotAt;
    std::optional<Decimal> equity;
    std::optional<Decimal> cash;
    std::optional<QuantLiveRecovery> recovery;
    QSet<OrderId> ownedOrders;
    QHash<OrderId, QString> entryNodes; // order id -> entry node id
    QSet<OrderId> protectedOrders;
    // The composition of the run; none between runs.
    const StrategyComposition *composition = nullptr;

    // Set once per start.
    JsonObject model;
    QString walletNumber;
    qint64 coin = 0;
    qint64 market = 0;
    QString ticker;
    QString timeframe;
    qint64 durationMs = 0;
    QString name;

    // Whether the run generation is still current, with the account and
    // product it started on.
    bool current(qint64 generation) const;
    // StateError "策略会话已停止或账户、产品发生变化" when not current.
    void require(qint64 generation) const;
    // The order category when `order`, else the runtime category.
    void log(const QString &title, const QString &text, bool order = false, bool error = false) const;
    // Called after every visible change, unless disposed.
    std::function<void()> notify;

    // The trading API of the account monitor; StateError as `require` when
    // none is connected.
    std::shared_ptr<ApiProvider> api() const;
    // The held positions the run owns, in the positions monitor's order.
    QList<OrderItemDTO> ownedPositions() const;
    // The order ids the account monitor holds now.
    QList<OrderId> heldOrderIds() const;
};

// The journal side of an order: long 1, short 0; "多" and "空" in texts.
qint64 quantLiveSideValue(const QString &side);
QString quantLiveSideText(qint64 side);

} // namespace tavrin
