#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/money/order_id.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace tavrin {

// What recovery reads of the account monitor.
class QuantLiveAccountMonitorView {
public:
    virtual ~QuantLiveAccountMonitorView() = default;
    virtual bool ready() const = 0;
    virtual std::optional<QString> walletNumber() const = 0;
    virtual std::optional<qint64> coin() const = 0;
    virtual bool ordersLoading() const = 0;
    virtual std::optional<QString> ordersError() const = 0;
};

// One model order record of the positions monitor.
struct QuantLiveExecutionRecord {
    OrderItemDTO item;
    QString state; // "holding", "pending" or "closed"
};

// What recovery reads of, and records through, the positions monitor.
class QuantLivePositionsView {
public:
    virtual ~QuantLivePositionsView() = default;
    virtual const QuantLiveAccountMonitorView &accountMonitor() const = 0;
    virtual std::optional<QString> projectId() const = 0;
    virtual QList<OrderItemDTO> positions() const = 0;
    virtual QList<QuantLiveExecutionRecord> recentExecutions() const = 0;
    // Failure text of reading or saving the model order records.
    virtual std::optional<QString> recordsError() const = 0;
    // Stores the record under the key; nothing when the key is known.
    virtual QCoro::Task<void> recordExecution(OrderItemDTO item, std::optional<Quantity> closedQuantity,
                                              QString executionKey) = 0;
};

// The rules by which a live run trusts the account after a restart, a
// crash or a lost reply: the only writer of the live journal. It never
// sends orders; every refusal is a StateError.
class QuantLiveRecovery {
public:
    struct Run {
        QString wallet;
        qint64 coin = 0;
        QString project;
        WireEnum<MarketTypeEnum> market{qint64(0)};
        QString ticker;
        QString model; // digest of the run's model
    };

    QuantLiveRecovery(QuantLiveJournalStore store, Run run);

    // The intent recorded; the follow-ups below take it back.
    QCoro::Task<QuantLivePendingIntent> begin(QuantLiveIntentKind kind, QString node, WireEnum<OrderSideEnum> side,
                                              Quantity quantity, qint64 sentAtMs, QList<OrderId> before,
                                              std::optional<OrderId> orderId = std::nullopt,
                                              std::optional<QuantLiveProtectionRecord> protection = std::nullopt,
                                              std::optional<QuantLiveProtectionRules> rules = std::nullopt) const;
    QCoro::Task<void> rejected(QuantLivePendingIntent intent) const;
    QCoro::Task<void> mark(QuantLivePendingIntent intent, QuantLiveIntentState state) const;
    QCoro::Task<void> opened(QuantLivePendingIntent intent, OrderItemDTO position) const;
    QCoro::Task<void> closed(QuantLivePendingIntent intent, OrderItemDTO before,
                             std::optional<OrderItemDTO> remaining) const;
    QCoro::Task<void> setProtection(OrderId orderId, QuantLiveProtectionRecord protection,
                                    std::optional<QuantLiveProtectionRules> rules = std::nullopt) const;
    QCoro::Task<void> flushEvents(QuantLivePositionsView &monitor) const;
    // Order id -> entry node of the positions the run owns.
    QCoro::Task<QMap<OrderId, QString>> restore(QuantLivePositionsView &monitor) const;

    enum class Resolution { none, opened, cleared, kept };
    // Run only on the operator's confirmation: settles a pending intent
    // that restore refuses, from what the account shows now. Sends nothing;
    // every outcome goes to `log`.
    QCoro::Task<Resolution> resolvePending(QuantLivePositionsView &monitor,
                                           std::function<void(QString)> log) const;

    const Run &run() const { return run_; }

private:
    QuantLiveJournalStore store_;
    Run run_;
};

} // namespace tavrin
