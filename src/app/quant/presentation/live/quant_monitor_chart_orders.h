#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/modules/market/widgets/kline/controllers/chart_order_source.h"
#include "app/quant/presentation/live/quant_order_pages.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class DependencyContainer;
class EventBus;

// The two listings the markers are read from.
struct QuantMonitorOrderApi {
    QuantOrderPageFetch held;
    QuantOrderPageFetch history;
};

// The signed-in account a chart's markers follow: its viewed coin, its
// wallet (whose number tells one account from another) and the sign-in.
// The coin and the wallet belong to one sign-in's account services and are
// none while no account's services are there; the sign-in outlives them.
struct QuantMonitorChartAccount {
    const Observable<CoinType> *coin = nullptr;
    const Observable<std::shared_ptr<const WalletDetailVO>> *wallet = nullptr;
    const Observable<bool> *signedIn = nullptr;
    // Keeps the owners of the three fields while the markers read them.
    std::shared_ptr<const void> owners{};
};

// The buy and sell markers of the user's own fills in one product: reads
// the held orders and the trade history of one coin, market and ticker
// from a time on, gives each order an opening and a closing fill, and
// reloads on every order or wallet event of the bus and a while after a
// failed reload. Overlapping reloads are ordered by a binding generation
// and a reload serial: only the newest reload of the current binding, in
// the same signed-in session, may change the fills or notify. UI thread
// only.
class QuantMonitorChartOrders final : public ChartOrderSource {
public:
    // The listings now, or none without an API client.
    using ApiGetter = std::function<std::optional<QuantMonitorOrderApi>()>;
    // The account as its services stand now, or none without a sign-in to
    // follow; read again at every change of the sign-in.
    using AccountGetter = std::function<std::optional<QuantMonitorChartAccount>()>;

    struct Options {
        ApiGetter api{};
        // Followed by the chart-facing binding; empty leaves it signed out.
        AccountGetter account{};
        // The session stamp; empty takes the signed-in session's.
        std::function<QString()> session{};
        // Empty takes the process's bus.
        EventBus *bus = nullptr;
    };

    static constexpr qint64 pageSize = 100;
    // A failed reload asks again after this long, until one succeeds or the
    // binding changes.
    static constexpr std::chrono::milliseconds retryDelay{5000};
    static constexpr qint64 maximumPages = 1000;

    explicit QuantMonitorChartOrders(Options options);
    ~QuantMonitorChartOrders() override;

    // The registered API client's listings.
    static ApiGetter appApi();
    // The registered global service's sign-in with the wallet service of
    // the signed-in account, when there is one; none without the former.
    static std::optional<QuantMonitorChartAccount> appAccount();
    // Registers the factory the desktop charts make their sources with.
    static void registerFactory(DependencyContainer &container);

    // Binds to the coin, market, ticker and first candle time (epoch
    // milliseconds) and loads; an unchanged binding keeps its fills and
    // loads nothing. Completes when the load finished or was superseded.
    QCoro::Task<void> bind(CoinType account, qint64 marketType, QString ticker, qint64 sinceMs);
    // Reloads both listings of the present binding from their first page.
    QCoro::Task<void> refresh();

    // The last reload's failure text, empty after a successful one.
    const QString &lastError() const noexcept { return lastError_; }

    // ChartOrderSource: the binding takes the followed account's coin.
    bool hasAccount() const override;
    void bind(qint64 market, const QString &ticker, qint64 fromMs) override;
    void clear() override;
    const std::vector<QuantMonitorFill> &fills() const override { return fills_; }
    [[nodiscard]] Subscription subscribeFills(std::function<void()> listener) override;
    [[nodiscard]] Subscription subscribeAccount(std::function<void()> listener) override;
    void dispose() override;

private:
    struct Binding {
        CoinType account;
        qint64 marketType;
        QString ticker;
        qint64 sinceMs;
        friend bool operator==(const Binding &, const Binding &) = default;
    };

    bool isCurrent(const AliveToken::Watch &alive, quint64 generation, quint64 serial, const QString &session) const;
    void followAccount();
    void followServices();
    void notify();
    void scheduleRetry();

    Options options_;
    std::optional<Binding> binding_;
    quint64 generation_ = 0;
    quint64 serial_ = 0;
    bool disposed_ = false;
    std::vector<QuantMonitorFill> fills_;
    QString lastError_;
    std::optional<QuantMonitorChartAccount> account_;
    std::optional<QString> walletNumber_;
    ListenerList<> fillListeners_;
    ListenerList<> accountListeners_;
    Subscription events_;
    Subscription signInReaction_;
    std::vector<Subscription> serviceReactions_;
    Timer retry_;
    AliveToken alive_;
};

// The fills of the orders in their order: an opening and a closing fill
// each, left out before `sinceMs`, without a time, or without a positive
// price or quantity; sorted by time.
std::vector<QuantMonitorFill> quantMonitorFills(const QList<OrderItemDTO> &orders, qint64 sinceMs);

} // namespace tavrin
