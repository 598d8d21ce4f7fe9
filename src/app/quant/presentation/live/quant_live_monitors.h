#pragma once

#include "app/quant/presentation/live/quant_live_recovery.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;
class QuantLiveJournalStore;

// What a live run reads of, and asks of, the account monitor.
class QuantLiveAccountMonitor : public QuantLiveAccountMonitorView {
public:
    // Disposed or no trading account connected.
    virtual bool inactive() const = 0;
    // The selected account's display name; nothing while none is selected.
    virtual std::optional<QString> selectedLabel() const = 0;
    virtual bool hasWallet() const = 0;
    // Every held order of the selected coin: open positions and pending
    // orders.
    virtual QList<OrderItemDTO> orders() const = 0;
    virtual bool switching() const = 0;
    virtual std::optional<QString> error() const = 0;
    // The trading API, read again before each request; nothing while no
    // trading account is connected.
    virtual std::shared_ptr<ApiProvider> api() const = 0;
    // Ends when the held orders were reloaded; overlapping callers share one
    // reload; failures land in ordersError.
    virtual QCoro::Task<void> refreshOrders() = 0;
    // Failures are ignored.
    virtual QCoro::Task<void> refreshWallet() = 0;
    [[nodiscard]] virtual Subscription subscribe(std::function<void()> listener) const = 0;
};

// What a live run reads of, and asks of, the positions monitor.
class QuantLivePositionsMonitor : public QuantLivePositionsView {
public:
    virtual QuantLiveAccountMonitor &accounts() const = 0;
    // A close of the order is awaiting verification.
    virtual bool closing(const OrderId &orderId) const = 0;
    virtual QCoro::Task<void> closePosition(OrderItemDTO position, Decimal quantity) = 0;
    virtual QCoro::Task<void> bindExecutionModel(QString projectId) = 0;
    virtual const QuantLiveJournalStore &journalStore() const = 0;
};

// What a live run reads of the product selection.
class QuantLiveProductSelection {
public:
    virtual ~QuantLiveProductSelection() = default;
    virtual bool bound() const = 0;
    virtual bool loading() const = 0;
    virtual bool disposed() const = 0;
    virtual std::optional<QString> error() const = 0;
    // The selected market's type value.
    virtual std::optional<qint64> marketType() const = 0;
    // The ticker of the loaded ticker detail.
    virtual std::optional<QString> ticker() const = 0;
    virtual bool canTrade() const = 0;
    [[nodiscard]] virtual Subscription subscribe(std::function<void()> listener) const = 0;
};

} // namespace tavrin
