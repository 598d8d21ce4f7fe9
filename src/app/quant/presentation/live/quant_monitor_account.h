#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/quant/presentation/live/quant_live_monitors.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class ApiProvider;
class AppEvent;
class EventBus;

// One account the run monitor can trade: a coin the broker supports.
struct QuantMonitorAccount {
    CoinType coin = CoinType::usdt;
    QString label;

    // The coin code the trading API takes (0 for USD, 100 for USDT).
    qint64 coinCode() const;
    friend bool operator==(const QuantMonitorAccount &, const QuantMonitorAccount &) = default;
};

// The run monitor's view of the user's trading account: the supported
// coins as accounts, the selected one's wallet and held orders, and the
// figures derived from them. Every loaded wallet and held-order list is a
// new shared immutable value, so a reader tells one load from another by
// identity. Work that started under an older generation, or in another
// signed-in session, is dropped. Once disposed or signed out, it stays
// inactive. UI thread only.
class QuantMonitorAccounts final : public QuantLiveAccountMonitor {
public:
    static constexpr auto ordersDebounce = std::chrono::milliseconds(120);

    using ApiGetter = std::function<std::shared_ptr<ApiProvider>()>;
    struct Options {
        ApiGetter api;
        // The session stamp; empty takes the signed-in session's.
        std::function<QString()> session{};
        // Empty takes the process's bus.
        EventBus *bus = nullptr;
    };

    explicit QuantMonitorAccounts(Options options);
    ~QuantMonitorAccounts() override;

    QCoro::Task<void> loadAccounts();
    QCoro::Task<void> select(CoinType coin);
    QCoro::Task<void> refreshWallet() override;
    QCoro::Task<void> refreshOrders() override;
    void dispose();

    const QList<QuantMonitorAccount> &accounts() const noexcept { return accounts_; }
    const std::optional<QuantMonitorAccount> &selected() const noexcept { return selected_; }
    const std::shared_ptr<const WalletDetailVO> &wallet() const noexcept { return wallet_; }
    const std::shared_ptr<const QList<OrderItemDTO>> &heldOrders() const noexcept { return orders_; }
    bool loadRequested() const noexcept { return loadRequested_; }
    bool loadingAccounts() const noexcept { return loadingAccounts_; }
    const std::optional<Decimal> &pushedFloating() const noexcept { return pushedFloating_; }
    qint64 generation() const noexcept { return generation_; }
    qint64 walletRequests() const noexcept { return walletRequests_; }

    std::optional<Decimal> balance() const;
    std::optional<Decimal> frozen() const;
    std::optional<Decimal> margin() const;
    std::optional<Decimal> floating() const;
    std::optional<Decimal> equity() const;
    std::optional<Decimal> available() const;

    // QuantLiveAccountMonitor
    bool ready() const override;
    std::optional<QString> walletNumber() const override;
    std::optional<qint64> coin() const override;
    bool ordersLoading() const override { return ordersLoading_; }
    std::optional<QString> ordersError() const override { return ordersError_; }
    bool inactive() const override;
    std::optional<QString> selectedLabel() const override;
    bool hasWallet() const override { return wallet_ != nullptr; }
    QList<OrderItemDTO> orders() const override { return *orders_; }
    bool switching() const override { return switching_; }
    std::optional<QString> error() const override { return error_; }
    std::shared_ptr<ApiProvider> api() const override;
    Subscription subscribe(std::function<void()> listener) const override;

private:
    enum class Field { amount, freeze, margin, available, floating };
    std::optional<Decimal> walletField(Field field) const;
    bool current(const AliveToken::Watch &alive, qint64 generation) const;
    QCoro::Task<void> reloadOrders(qint64 generation);
    void scheduleOrdersRefresh();
    void onEvent(const AppEvent &event);
    void notify();

    Options options_;
    QString signInStamp_;
    // Whether the session was the one signed in, read once for a whole
    // delivery of a change (every listener asks `ready()`, and the stamp is
    // a digest of the signed-in state), with the session counter it was
    // read at: a sign-in or sign-out moves the counter and is seen at once.
    struct HeldSession {
        qint64 counter = 0;
        bool current = false;
    };
    mutable std::optional<HeldSession> heldSession_;
    QList<QuantMonitorAccount> accounts_;
    std::optional<QuantMonitorAccount> selected_;
    std::shared_ptr<const WalletDetailVO> wallet_;
    std::shared_ptr<const QList<OrderItemDTO>> orders_;
    bool loadRequested_ = false;
    bool loadingAccounts_ = false;
    bool switching_ = false;
    std::optional<QString> error_;
    bool ordersLoading_ = false;
    std::optional<QString> ordersError_;
    std::optional<Decimal> pushedFloating_;
    qint64 generation_ = 0;
    qint64 ordersGeneration_ = 0;
    qint64 walletRequests_ = 0;
    qint64 pushCount_ = 0;
    bool disposed_ = false;
    Timer ordersTimer_;
    std::optional<SharedOperation<void>> sharedReload_;
    qint64 sharedReloadGeneration_ = 0;
    AliveToken alive_;
    ListenerList<> listeners_;
    std::vector<Subscription> events_;
};

} // namespace tavrin
