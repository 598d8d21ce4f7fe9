/*
 * Reads one product's orders from two paged listings and turns them into buy and sell fills sorted
 * by time. Bus events, a new binding and the retry timer all lead to refresh(), which waits on
 * each page and goes on only while the session, generation and serial it started with still hold.
 * The account is followed separately: a changed sign-in, coin or wallet number tells the account
 * listeners but does not itself touch the binding or the fills.
 */
#include "app/quant/presentation/live/quant_monitor_chart_orders.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/events/trade_events.h"
#include "app/services/account/account_session.h"
#include "app/services/global/global_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

#include <QDateTime>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// The casts match by type alone, derived classes included, so an event about another ticker starts
// a reload too.
bool startsReload(const AppEvent &event)
{
    return dynamic_cast<const OrderReducedSuccessEvent *>(&event) ||
           dynamic_cast<const OrderFocusCloseSuccessEvent *>(&event) ||
           dynamic_cast<const OrderCloseSuccessEvent *>(&event) || dynamic_cast<const OrderRefreshEvent *>(&event) ||
           dynamic_cast<const OrderCreateSuccessEventNew *>(&event) || dynamic_cast<const WsWalletUpdateEvent *>(&event);
}

// An absent wallet observable and a wallet value that is still null both give none, so moving
// between the two does not count as a change of account.
std::optional<QString> walletNumberOf(const QuantMonitorChartAccount &account)
{
    if (!account.wallet || !account.wallet->value())
        return std::nullopt;
    return account.wallet->value()->walletNumber;
}

void addFill(std::vector<QuantMonitorFill> &fills, const OrderId &orderId, const char *kind,
             const std::optional<qint64> &time, const std::optional<Price> &price,
             const std::optional<Quantity> &quantity, bool buy, qint64 sinceMs)
{
    // A fill exactly at `sinceMs` is kept. An order without a close time gets only its opening
    // fill, because this check drops the closing one.
    if (!time || *time < sinceMs || !price || price->decimal().sign() <= 0 || !quantity ||
        quantity->decimal().sign() <= 0)
        return;
    // The suffix keeps the two fills of one order apart: order 42 gives "42:open" and "42:close".
    fills.push_back(QuantMonitorFill{orderId.text() + u':' + QLatin1String(kind), orderId, *time, price->decimal(),
                                     quantity->decimal(), buy});
}

} // namespace

std::vector<QuantMonitorFill> quantMonitorFills(const QList<OrderItemDTO> &orders, qint64 sinceMs)
{
    std::vector<QuantMonitorFill> fills;
    for (const OrderItemDTO &order : orders) {
        if (!order.orderId || !order.orderSide)
            continue;
        const qint64 side = order.orderSide->wire();
        // An order whose side is neither 0 nor 1 is left out whole, since its direction could not
        // be drawn.
        if (side != 0 && side != 1)
            continue;
        const bool buy = side == 1;
        const OrderId &id = *order.orderId;
        addFill(fills, id, "open", order.gmtOpen, order.price, order.qty, buy, sinceMs);
        // Closing trades the opposite way, hence `!buy`. With `sinceMs` 2000, an order of side 1
        // opened at 1000 and closed at 5000 gives one fill, a sell at 5000.
        addFill(fills, id, "close", order.gmtClose, order.closePrice, order.closeQty, !buy, sinceMs);
    }
    // The stable sort keeps fills of equal time as they were added, so an order opened and closed
    // in the same millisecond still shows its opening first.
    std::stable_sort(fills.begin(), fills.end(),
                     [](const QuantMonitorFill &a, const QuantMonitorFill &b) { return a.time < b.time; });
    return fills;
}

QuantMonitorChartOrders::QuantMonitorChartOrders(Options options) : options_(std::move(options))
{
    // Filled in before the subscription below, because refresh() calls this function without
    // checking it for empty.
    if (!options_.session)
        options_.session = AccountSession::captureFunction();
    EventBus &bus = options_.bus ? *options_.bus : eventBus();
    events_ = bus.subscribeAll([this](const EventBus::EventPtr &event) {
        if (!disposed_ && event && startsReload(*event))
            startDetached(refresh(), QStringLiteral("chart order markers reload"));
    });
    followAccount();
}

QuantMonitorChartOrders::~QuantMonitorChartOrders() = default;

QuantMonitorChartOrders::ApiGetter QuantMonitorChartOrders::appApi()
{
    // The client is looked up at every call, so a reload finds one that was registered after the
    // source was made.
    return []() -> std::optional<QuantMonitorOrderApi> {
        const std::shared_ptr<ApiProvider> api = DependencyContainer::instance().tryFind<ApiProvider>();
        if (!api)
            return std::nullopt;
        return QuantMonitorOrderApi{quantHeldOrderPages(api), quantTradeHistoryPages(api)};
    };
}

std::optional<QuantMonitorChartAccount> QuantMonitorChartOrders::appAccount()
{
    DependencyContainer &container = DependencyContainer::instance();
    const std::shared_ptr<GlobalService> global = container.tryFind<GlobalService>();
    if (!global)
        return std::nullopt;
    const std::shared_ptr<WalletService> wallet = container.tryFind<WalletService>();
    // The coin stays null here, so hasAccount() is false, yet the sign-in can already be followed.
    if (!wallet)
        return QuantMonitorChartAccount{.signedIn = &global->signedIn(), .owners = global};
    // The shared pair keeps both services alive for as long as the raw pointers beside it are in
    // use.
    return QuantMonitorChartAccount{&wallet->coinType(), &wallet->walletDetail(), &global->signedIn(),
                                    std::make_shared<std::pair<std::shared_ptr<WalletService>, std::shared_ptr<GlobalService>>>(
                                        wallet, global)};
}

void QuantMonitorChartOrders::registerFactory(DependencyContainer &container)
{
    container.put<ChartOrderSourceFactory>(std::make_shared<ChartOrderSourceFactory>(ChartOrderSourceFactory{[] {
                                               return std::shared_ptr<ChartOrderSource>(
                                                   std::make_shared<QuantMonitorChartOrders>(
                                                       Options{.api = appApi(), .account = &appAccount}));
                                           }}),
                                           {.permanent = true});
}

void QuantMonitorChartOrders::followAccount()
{
    if (!options_.account)
        return;
    account_ = options_.account();
    if (!account_ || !account_->signedIn)
        return;
    // Every sign-in brings its own account services: a chart made before it,
    // or kept across a sign-out, follows the new account's coin and wallet
    // and lets the retired ones go.
    signInReaction_ = account_->signedIn->subscribe([this](bool) {
        if (disposed_)
            return;
        // The new reading is taken only if it has the same sign-in observable, because
        // signInReaction_ is subscribed to that one.
        if (std::optional<QuantMonitorChartAccount> now = options_.account(); now && now->signedIn == account_->signedIn)
            account_ = std::move(now);
        followServices();
        accountListeners_.notify();
    });
    followServices();
}

void QuantMonitorChartOrders::followServices()
{
    // Dropping the earlier subscriptions first leaves only the present account's coin and wallet
    // able to notify.
    serviceReactions_.clear();
    walletNumber_ = walletNumberOf(*account_);
    const auto tell = [this] {
        if (!disposed_)
            accountListeners_.notify();
    };
    if (account_->coin)
        serviceReactions_.push_back(account_->coin->subscribe([tell](const CoinType &) { tell(); }));
    if (account_->wallet) {
        serviceReactions_.push_back(account_->wallet->subscribe([this, tell](const auto &) {
            std::optional<QString> number = walletNumberOf(*account_);
            // A wallet loaded again with other balances but the same number is no change of
            // account, so the listeners hear nothing.
            if (number == walletNumber_)
                return;
            walletNumber_ = std::move(number);
            tell();
        }));
    }
}

bool QuantMonitorChartOrders::hasAccount() const
{
    return account_ && account_->coin && account_->signedIn && account_->signedIn->value();
}

void QuantMonitorChartOrders::bind(qint64 market, const QString &ticker, qint64 fromMs)
{
    if (disposed_ || !hasAccount())
        return;
    const Binding next{account_->coin->value(), market, ticker, fromMs};
    // The charts bind on every candle refresh: an unchanged binding must not
    // even start a task.
    if (binding_ == next)
        return;
    startDetached(bind(next.account, next.marketType, next.ticker, next.sinceMs),
                  QStringLiteral("chart order markers load"));
}

// The ticker is taken by value because the coroutine may still be suspended when the caller's
// string is gone.
QCoro::Task<void> QuantMonitorChartOrders::bind(CoinType account, qint64 marketType, QString ticker, qint64 sinceMs)
{
    if (disposed_)
        co_return;
    Binding next{account, marketType, std::move(ticker), sinceMs};
    if (binding_ == next)
        co_return;
    // Must come before the assignment, since clear() resets binding_. It also moves the generation
    // on, which drops a reload still running for the earlier binding, and shows the listeners
    // empty fills until the new ones arrive.
    clear();
    binding_ = std::move(next);
    co_await refresh();
}

// The watch is tested first so that no member is read after the object has gone. The generation
// moves on clear() and dispose(), the serial at each reload.
bool QuantMonitorChartOrders::isCurrent(const AliveToken::Watch &alive, quint64 generation, quint64 serial,
                                        const QString &session) const
{
    return !alive.expired() && !disposed_ && generation == generation_ && serial == serial_ &&
           options_.session() == session;
}

QCoro::Task<void> QuantMonitorChartOrders::refresh()
{
    if (disposed_ || !binding_ || !options_.api)
        co_return;
    // This reload takes the place of a waiting retry.
    retry_.cancel();
    const std::optional<QuantMonitorOrderApi> api = options_.api();
    if (!api)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const quint64 generation = generation_;
    // Raised before the first wait, so an older reload of the same binding stops at its next
    // isCurrent() check.
    const quint64 serial = ++serial_;
    const QString session = options_.session();
    // A copy, because binding_ can be reset or replaced while a page is awaited.
    const Binding binding = *binding_;
    const qint64 coinCode = qint64(value(coinTypeEnum(binding.account)));

    QList<OrderItemDTO> orders;
    // Maps an order's id to its index in `orders`, across both listings.
    QHash<QString, qsizetype> stored;
    try {
        // The held orders are read first, so an order that closes between the two reads and
        // appears in both ends up with its history entry, which carries the later state.
        for (const bool history : {false, true}) {
            OrderQueryDTO query;
            query.walletType = WalletTypeEnum::spot;
            query.marketType = WireEnum<MarketTypeEnum>(binding.marketType);
            query.coinType = WireEnum<CoinTypeEnum>(coinCode);
            // Only the history query is limited by time; early fills of held orders are dropped
            // later by addFill().
            if (history)
                query.startTime = QDateTime::fromMSecsSinceEpoch(binding.sinceMs, Qt::UTC);
            const QuantOrderPageFetch &fetch = history ? api->history : api->held;
            // Kept per listing and filled before the product filter, so a page full of other
            // products' orders still counts as progress.
            QSet<QString> seen;
            qint64 read = 0;
            for (qint64 page = 1;; ++page) {
                const PageQuery<OrderQueryDTO> body{page, pageSize, query};
                const QuantOrderPage answer = co_await HttpUtil::runWithSilentErrors([&fetch, &body] { return fetch(body); });
                // Checked after every wait, before a member is touched; a superseded reload ends
                // without notifying.
                if (!isCurrent(alive, generation, serial, session))
                    co_return;
                if (answer.code != 0)
                    throw StateError(answer.msg);
                bool fresh = false;
                for (const OrderItemDTO &item : answer.data.items) {
                    if (!item.orderId)
                        continue;
                    const QString &id = item.orderId->text();
                    if (!seen.contains(id)) {
                        seen.insert(id);
                        fresh = true;
                    }
                    if (item.ticker != binding.ticker || !item.marketType ||
                        item.marketType->wire() != binding.marketType || !item.coinType ||
                        item.coinType->wire() != coinCode)
                        continue;
                    // A repeated id replaces the stored order in place, so no order is drawn
                    // twice.
                    if (const auto at = stored.constFind(id); at != stored.cend()) {
                        orders[*at] = item;
                    } else {
                        stored.insert(id, orders.size());
                        orders.append(item);
                    }
                }
                // Counts every row received, skipped ones too, to compare with the listing's
                // total: for 250 rows in pages of 100 it reaches 100, 200, then 250 and stops
                // after page 3.
                read += answer.data.items.size();
                if (read >= answer.data.total)
                    break;
                // Rows are still missing here. A page that brings no new id, or the last permitted
                // page, fails the reload instead of showing a partial list as complete.
                if (!fresh || page == maximumPages)
                    throw StateError(QStringLiteral("账户订单分页未完成"));
            }
        }
        // Replaced only once both listings are complete, so a failed reload keeps the earlier
        // fills.
        fills_ = quantMonitorFills(orders, binding.sinceMs);
        lastError_.clear();
    } catch (const std::exception &failure) {
        // A superseded reload must neither overwrite the error text nor schedule a retry.
        if (!isCurrent(alive, generation, serial, session))
            co_return;
        lastError_ = exceptionText(failure);
        scheduleRetry();
    }
    notify();
}

// The timer fires once. A retry that fails comes back here through refresh(), so attempts follow
// one another until one succeeds or the binding is cleared.
void QuantMonitorChartOrders::scheduleRetry()
{
    // A slow answer or a dropped connection would otherwise leave the
    // markers stale until the account's next order event.
    retry_ = Clock::current().singleShot(retryDelay, [this] {
        if (!disposed_)
            startDetached(refresh(), QStringLiteral("chart order markers retry"));
    });
}

void QuantMonitorChartOrders::clear()
{
    if (disposed_)
        return;
    retry_.cancel();
    ++generation_;
    binding_.reset();
    fills_.clear();
    notify();
}

Subscription QuantMonitorChartOrders::subscribeFills(std::function<void()> listener)
{
    return fillListeners_.subscribe(std::move(listener));
}

Subscription QuantMonitorChartOrders::subscribeAccount(std::function<void()> listener)
{
    return accountListeners_.subscribe(std::move(listener));
}

void QuantMonitorChartOrders::notify()
{
    if (!disposed_)
        fillListeners_.notify();
}

void QuantMonitorChartOrders::dispose()
{
    if (disposed_)
        return;
    // Set before the teardown below, so a callback that still runs finds the source disposed and
    // does nothing.
    disposed_ = true;
    ++generation_;
    retry_.cancel();
    events_.cancel();
    signInReaction_.cancel();
    serviceReactions_.clear();
    fillListeners_.close();
    accountListeners_.close();
}

} // namespace tavrin
