#pragma once

#include "app/data/providers/api_provider.h"
#include "app/quant/presentation/live/quant_live_monitors.h"
#include "app/quant/presentation/live/quant_model_order_store.h"
#include "app/utils/reactive/listener_list.h"

#include <QSet>

#include <memory>

namespace tavrin::test {

// The account monitor's side a live run uses, over the local back end's
// real wallet and held orders (usdt, the demo wallet).
class LiveBackendAccount : public QuantLiveAccountMonitor {
public:
    explicit LiveBackendAccount(std::shared_ptr<ApiProvider> api) : client(std::move(api)) {}

    std::shared_ptr<ApiProvider> client;
    QString wallet = QStringLiteral("W100001");
    qint64 selectedCoin = 100;
    bool isReady = true;
    QList<OrderItemDTO> held;
    std::optional<QString> failure;
    int orderReloads = 0;
    int walletReloads = 0;
    // Called before each held-order reload (a test's step between two
    // reads of the account).
    std::function<void(int reload)> beforeReload;

    bool ready() const override { return isReady; }
    std::optional<QString> walletNumber() const override { return wallet; }
    std::optional<qint64> coin() const override { return selectedCoin; }
    bool ordersLoading() const override { return loading_; }
    std::optional<QString> ordersError() const override { return failure; }
    bool inactive() const override { return !client; }
    std::optional<QString> selectedLabel() const override { return QStringLiteral("USDT"); }
    bool hasWallet() const override { return true; }
    QList<OrderItemDTO> orders() const override { return held; }
    bool switching() const override { return false; }
    std::optional<QString> error() const override { return std::nullopt; }
    std::shared_ptr<ApiProvider> api() const override { return client; }
    QCoro::Task<void> refreshOrders() override;
    QCoro::Task<void> refreshWallet() override;
    Subscription subscribe(std::function<void()> listener) const override { return listeners_.subscribe(std::move(listener)); }
    void changed() { listeners_.notify(); }

private:
    bool loading_ = false;
    ListenerList<> listeners_;
};

// The positions monitor's side a live run uses: the account's usdt market
// positions, closes through the back end, and model order records in a real
// model order file.
class LiveBackendPositions : public QuantLivePositionsMonitor {
public:
    LiveBackendPositions(LiveBackendAccount &account, QuantModelOrderStore &store)
        : account_(account), store_(store), following_(account.subscribe([this] { verifyCloses(); }))
    {
    }

    std::optional<QString> project = QStringLiteral("P1");
    QList<QuantLiveExecutionRecord> records; // newest first
    QStringList keys;

    const QuantLiveAccountMonitorView &accountMonitor() const override { return account_; }
    QuantLiveAccountMonitor &accounts() const override { return account_; }
    std::optional<QString> projectId() const override { return project; }
    QList<OrderItemDTO> positions() const override;
    QList<QuantLiveExecutionRecord> recentExecutions() const override { return records; }
    std::optional<QString> recordsError() const override { return std::nullopt; }
    QCoro::Task<void> recordExecution(OrderItemDTO item, std::optional<Quantity> closed, QString key) override;
    bool closing(const OrderId &orderId) const override { return pendingCloses_.contains(orderId.text()); }
    QCoro::Task<void> closePosition(OrderItemDTO position, Decimal quantity) override;
    QCoro::Task<void> bindExecutionModel(QString projectId) override;
    const QuantLiveJournalStore &journalStore() const override { return store_.liveJournal(); }

    // A close whose reply went missing stays awaiting verification until
    // the account shows it.
    void verifyCloses();

private:
    LiveBackendAccount &account_;
    QuantModelOrderStore &store_;
    QHash<QString, Decimal> pendingCloses_; // order id -> quantity before the close
    Subscription following_;
};

// The product selection of one product that can trade.
class LiveProduct : public QuantLiveProductSelection {
public:
    QString selected = QStringLiteral("EURUSD");
    qint64 market = 0;
    bool tradable = true;

    bool bound() const override { return true; }
    bool loading() const override { return false; }
    bool disposed() const override { return false; }
    std::optional<QString> error() const override { return std::nullopt; }
    std::optional<qint64> marketType() const override { return market; }
    std::optional<QString> ticker() const override { return selected; }
    bool canTrade() const override { return tradable; }
    Subscription subscribe(std::function<void()> listener) const override { return listeners_.subscribe(std::move(listener)); }
    void changed() { listeners_.notify(); }

private:
    ListenerList<> listeners_;
};

} // namespace tavrin::test
