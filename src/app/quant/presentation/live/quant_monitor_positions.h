#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_monitors.h"
#include "app/quant/presentation/live/quant_model_order_store.h"
#include "app/quant/presentation/live/quant_monitor_order.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

class AppEvent;
class EventBus;
class QuantMonitorAccounts;

// Local midnight in the zone of the day that is daysLater after the day of
// ms: the day's first valid time, where a daylight-saving change skips
// midnight itself.
qint64 quantLocalMidnight(qint64 ms, int daysLater, const QTimeZone &zone);

// The day's orders of one coin, newest first: held orders opened in
// [dayStart, dayEnd) (pending for order type 1), the history's closes in
// it, and the closed model records in it that no history close matches.
QList<QuantMonitorOrder> quantMonitorTodayOrders(const QList<OrderItemDTO> &held, const QList<OrderItemDTO> &history,
                                                 const QList<QuantMonitorOrder> &records, qint64 coin, qint64 dayStart,
                                                 qint64 dayEnd);

// A note for the run log; a reader tells a new one by its sequence.
struct QuantMonitorOrderAction {
    qint64 seq = 0;
    QString title;
    QString text;
    bool error = false;
};

// What the selected account holds and did today: its open positions, the
// day's orders merged with the closes strategy models recorded, pushed
// floating profits, closes awaiting verification, and the model order
// records of the bound project. It follows the account monitor; the day's
// history is reloaded at each local midnight of the clock service. Stale
// replies (another account, a newer load, another records scope) are
// dropped. UI thread only.
class QuantMonitorPositions final : public QuantLivePositionsMonitor {
public:
    static constexpr auto historyDebounce = std::chrono::milliseconds(120);

    struct Options {
        // Empty takes the process's bus.
        EventBus *bus = nullptr;
        // The zone whose midnights begin the days; the system's by default.
        QTimeZone zone = QTimeZone::systemTimeZone();
    };

    QuantMonitorPositions(QuantMonitorAccounts &accounts, QuantModelOrderStore &store, Options options);
    QuantMonitorPositions(QuantMonitorAccounts &accounts, QuantModelOrderStore &store)
        : QuantMonitorPositions(accounts, store, Options{})
    {
    }
    ~QuantMonitorPositions() override;

    QList<QuantMonitorOrder> todayOrders() const;
    std::optional<Decimal> floating(const OrderItemDTO &item) const;
    QCoro::Task<void> refresh();
    QCoro::Task<void> refreshHistory();
    void selectTab(bool orders);
    void dispose();

    const QList<OrderItemDTO> &tradeHistory() const noexcept { return tradeHistory_; }
    const QList<QuantMonitorOrder> &executions() const noexcept { return executions_; }
    const std::optional<QuantModelOrderScope> &scope() const noexcept { return scope_; }
    bool executionsWritable() const noexcept { return executionsWritable_; }
    const std::optional<QString> &executionsError() const noexcept { return executionsError_; }
    const std::optional<QString> &historyError() const noexcept { return historyError_; }
    bool historyLoading() const noexcept { return historyLoading_; }
    const std::optional<qint64> &dayStart() const noexcept { return dayStart_; }
    bool ordersTab() const noexcept { return ordersTab_; }
    const std::optional<QuantMonitorOrderAction> &lastAction() const noexcept { return lastAction_; }
    const QuantMonitorAccounts &monitor() const noexcept { return accounts_; }
    // Every change but a pushed floating profit.
    Subscription subscribe(std::function<void()> listener) const;
    // A pushed floating profit only, with the position's order id: it
    // arrives many times a second and changes nothing but that position's
    // figures, so readers of the rest (the run log) never hear it.
    Subscription subscribeFloats(std::function<void(const QString &)> listener) const;

    // QuantLivePositionsMonitor
    const QuantLiveAccountMonitorView &accountMonitor() const override;
    QuantLiveAccountMonitor &accounts() const override;
    std::optional<QString> projectId() const override { return projectId_; }
    QList<OrderItemDTO> positions() const override;
    QList<QuantLiveExecutionRecord> recentExecutions() const override;
    std::optional<QString> recordsError() const override { return executionsError_; }
    QCoro::Task<void> recordExecution(OrderItemDTO item, std::optional<Quantity> closedQuantity,
                                      QString executionKey) override;
    bool closing(const OrderId &orderId) const override { return pendingCloses_.contains(orderId.text()); }
    QCoro::Task<void> closePosition(OrderItemDTO position, Decimal quantity) override;
    QCoro::Task<void> bindExecutionModel(QString projectId) override;
    const QuantLiveJournalStore &journalStore() const override { return store_.liveJournal(); }

    // The model order records, newest first, with their times and keys.
    QList<QuantMonitorOrder> recentOrders() const;

private:
    struct PendingClose {
        qint64 coin = 0;
        Decimal qty;
    };

    qint64 coinCode() const;
    void accountChanged();
    void onEvent(const AppEvent &event);
    QCoro::Task<void> restoreExecutions();
    QCoro::Task<void> loadExecutions(QuantModelOrderScope scope, qint64 generation);
    bool enrichExecutions();
    QCoro::Task<void> saveExecutions();
    void action(const QString &title, const QString &text, bool error = false);
    void notify();
    // Whether the pushed order is one of the open positions.
    bool holds(const OrderId &orderId) const;

    QuantMonitorAccounts &accounts_;
    QuantModelOrderStore &store_;
    Options options_;
    // The open positions of the last held-order list read (a load gives a
    // new list): they are read on every profit push and every frame.
    struct HeldPositions {
        std::shared_ptr<const QList<OrderItemDTO>> orders;
        qint64 coin = 0;
        QList<OrderItemDTO> open;
    };
    mutable std::optional<HeldPositions> held_;
    // What the positions and their readers take of the account monitor:
    // a pushed wallet profit (every second) changes none of it.
    struct AccountSeen {
        bool ready = false;
        bool switching = false;
        bool loadingAccounts = false;
        bool selected = false;
        std::optional<qint64> coin;
        std::optional<QString> walletNumber;
        std::optional<QString> label;
        std::shared_ptr<const QList<OrderItemDTO>> orders;
        bool ordersLoading = false;
        std::optional<QString> ordersError;
        std::optional<QString> error;
        bool operator==(const AccountSeen &) const = default;
    };
    AccountSeen accountSeen() const;
    std::optional<AccountSeen> seen_;
    QHash<QString, Decimal> floatingByOrder_;
    QList<OrderItemDTO> tradeHistory_;
    QList<QuantMonitorOrder> executions_;
    std::optional<QString> projectId_;
    std::optional<QuantModelOrderScope> scope_;
    qint64 restoreGeneration_ = 0;
    std::optional<SharedOperation<void>> restoring_;
    bool executionsWritable_ = true;
    std::optional<QString> executionsError_;
    std::optional<qint64> coin_;
    std::optional<QString> walletNumber_;
    std::optional<qint64> dayStart_;
    Timer historyTimer_;
    Timer midnightTimer_;
    bool historyRequested_ = false;
    bool historyLoading_ = false;
    std::optional<QString> historyError_;
    qint64 accountGeneration_ = 0;
    qint64 historyRequests_ = 0;
    bool ordersTab_ = false;
    QHash<QString, PendingClose> pendingCloses_;
    std::optional<QuantMonitorOrderAction> lastAction_;
    qint64 actionSeq_ = 0;
    bool disposed_ = false;
    AliveToken alive_;
    ListenerList<> listeners_;
    ListenerList<QString> floats_;
    Subscription following_;
    Subscription events_;
};

} // namespace tavrin
