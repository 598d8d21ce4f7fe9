/*
 * Holds the selected trading account with its wallet and held orders, and tells listeners of
 * changes. loadAccounts lists the coins, select reads wallet and orders for one of them, and from
 * then on bus events reload both. Coroutines remember generation_ when they start and drop their
 * result if a newer load or select has raised it, the session has changed or the object is gone.
 * Floating profit pushed over the bus takes precedence over the wallet's own figure until a wallet
 * reply arrives with no push during its read.
 */
#include "app/quant/presentation/live/quant_monitor_account.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/quant/presentation/live/quant_monitor_envelope.h"
#include "app/events/trade_events.h"
#include "app/quant/presentation/live/quant_order_pages.h"
#include "app/services/account/account_session.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// The order events that change what is held; onEvent ignores all others.
bool startsOrdersReload(const AppEvent &event)
{
    return dynamic_cast<const OrderRefreshEvent *>(&event) || dynamic_cast<const OrderCloseSuccessEvent *>(&event) ||
           dynamic_cast<const OrderReducedSuccessEvent *>(&event) ||
           dynamic_cast<const OrderFocusCloseSuccessEvent *>(&event);
}

OrderQueryDTO heldOrdersOf(qint64 coinCode)
{
    OrderQueryDTO query;
    query.walletType = WalletTypeEnum::spot;
    query.coinType = WireEnum<CoinTypeEnum>(coinCode);
    return query;
}

} // namespace

qint64 QuantMonitorAccount::coinCode() const
{
    return qint64(value(coinTypeEnum(coin)));
}

// Notes the session at construction; inactive() compares against it from then on, so the object
// serves one sign-in only. The handlers capture this, and dispose() drops their subscriptions.
QuantMonitorAccounts::QuantMonitorAccounts(Options options)
    : options_(std::move(options)), orders_(std::make_shared<const QList<OrderItemDTO>>())
{
    if (!options_.session)
        options_.session = AccountSession::captureFunction();
    signInStamp_ = options_.session();
    EventBus &bus = options_.bus ? *options_.bus : eventBus();
    events_.push_back(bus.subscribe<WalletProfitFloatEvent>([this](const WalletProfitFloatEvent &event) {
        if (!selected_ || inactive())
            return;
        // Counted so that a wallet read can tell whether a push arrived while it was waiting.
        ++pushCount_;
        pushedFloating_ = event.data.accountFloat(selected_->coin).amount();
        notify();
    }));
    events_.push_back(bus.subscribe<WsWalletUpdateEvent>([this](const WsWalletUpdateEvent &) {
        startDetached(refreshWallet(), QStringLiteral("account monitor wallet reload"));
        scheduleOrdersRefresh();
    }));
    events_.push_back(bus.subscribeAll([this](const EventBus::EventPtr &event) {
        if (event)
            onEvent(*event);
    }));
}

QuantMonitorAccounts::~QuantMonitorAccounts()
{
    dispose();
}

// The wallet reload starts at once, while the order reload goes through the timer.
void QuantMonitorAccounts::onEvent(const AppEvent &event)
{
    if (!startsOrdersReload(event))
        return;
    scheduleOrdersRefresh();
    startDetached(refreshWallet(), QStringLiteral("account monitor wallet reload"));
}

// True once disposed or when the session is no longer the one noted at construction. During a
// notification the answer captured by notify() is reused while the session counter stays the same,
// which spares each getter a listener calls a new capture; a changed counter forces a fresh
// comparison.
bool QuantMonitorAccounts::inactive() const
{
    if (disposed_)
        return true;
    if (heldSession_ && heldSession_->counter == AccountSession::counter())
        return !heldSession_->current;
    return options_.session() != signInStamp_;
}

// Asked after each wait before members are touched. The watch is tested first because the other
// two conditions read members, which must not happen once the object is gone.
bool QuantMonitorAccounts::current(const AliveToken::Watch &alive, qint64 generation) const
{
    return !alive.expired() && !inactive() && generation_ == generation;
}

// Requires a finished select: a wallet is present, no switch is under way and no error is set.
// Reloads do nothing until then.
bool QuantMonitorAccounts::ready() const
{
    return !inactive() && selected_ && wallet_ && !switching_ && !error_;
}

std::optional<QString> QuantMonitorAccounts::walletNumber() const
{
    return wallet_ ? wallet_->walletNumber : std::nullopt;
}

std::optional<qint64> QuantMonitorAccounts::coin() const
{
    return selected_ ? std::optional<qint64>(selected_->coinCode()) : std::nullopt;
}

std::optional<QString> QuantMonitorAccounts::selectedLabel() const
{
    return selected_ ? std::optional<QString>(selected_->label) : std::nullopt;
}

std::shared_ptr<ApiProvider> QuantMonitorAccounts::api() const
{
    return options_.api ? options_.api() : nullptr;
}

Subscription QuantMonitorAccounts::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void QuantMonitorAccounts::notify()
{
    if (disposed_)
        return;
    // A listener may cause another notification. The inner one uses the session answer already
    // held and leaves its release to the outermost call.
    if (heldSession_) {
        listeners_.notify();
        return;
    }
    heldSession_ = HeldSession{AccountSession::counter(), options_.session() == signInStamp_};
    // The guard also releases the answer when a listener throws; left in place, it would go on
    // serving inactive() after the notification.
    const auto release = qScopeGuard([this] { heldSession_.reset(); });
    listeners_.notify();
}

std::optional<Decimal> QuantMonitorAccounts::walletField(Field field) const
{
    if (!wallet_)
        return std::nullopt;
    const WalletAccount account = wallet_->account(selected_ ? selected_->coin : CoinType::usdt);
    switch (field) {
    case Field::amount:
        return amountOf(account.amount);
    case Field::freeze:
        return amountOf(account.freezeAmount);
    case Field::margin:
        return amountOf(account.marginAmount);
    case Field::available:
        return amountOf(account.availableBalance);
    case Field::floating:
        return amountOf(account.floatingPnl);
    }
    return std::nullopt;
}

std::optional<Decimal> QuantMonitorAccounts::balance() const
{
    return walletField(Field::amount);
}

std::optional<Decimal> QuantMonitorAccounts::frozen() const
{
    return walletField(Field::freeze);
}

std::optional<Decimal> QuantMonitorAccounts::margin() const
{
    return walletField(Field::margin);
}

std::optional<Decimal> QuantMonitorAccounts::floating() const
{
    if (!wallet_)
        return std::nullopt;
    // A push counts only on top of a loaded wallet; before that there is no floating value at all.
    return pushedFloating_ ? pushedFloating_ : walletField(Field::floating);
}

// Balance plus floating profit: 1000 with a floating loss of 20 gives 980. Either one missing
// gives nothing.
std::optional<Decimal> QuantMonitorAccounts::equity() const
{
    const std::optional<Decimal> total = balance();
    const std::optional<Decimal> open = floating();
    if (!total || !open)
        return std::nullopt;
    return *total + *open;
}

// Computed from equity when all parts are known: 980 less a margin of 100 and 30 frozen gives 850.
// Otherwise it falls back on the wallet's own available amount.
std::optional<Decimal> QuantMonitorAccounts::available() const
{
    const std::optional<Decimal> worth = equity();
    const std::optional<Decimal> held = margin();
    const std::optional<Decimal> locked = frozen();
    if (worth && held && locked)
        return *worth - *held - *locked;
    const std::optional<Decimal> free = walletField(Field::available);
    if (!pushedFloating_)
        return free;
    // The wallet's own available amount counts its floating profit: swap
    // that for the newer pushed one.
    const std::optional<Decimal> apiFloating = walletField(Field::floating);
    // With 850 available, a wallet floating of -20 and a pushed 5, this gives 850 + 5 + 20 = 875.
    // If either wallet figure is missing there is no result, as the old floating profit could not
    // be taken out.
    if (free && apiFloating)
        return *free + *pushedFloating_ - *apiFloating;
    return std::nullopt;
}

// Starts over: the raised generation makes any select or reload still waiting drop its result, and
// the selection, wallet and orders are emptied before the request. A call while a load is running
// is ignored.
QCoro::Task<void> QuantMonitorAccounts::loadAccounts()
{
    if (loadingAccounts_ || inactive())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    loadRequested_ = true;
    const qint64 generation = ++generation_;
    loadingAccounts_ = true;
    // Cleared here because a select overtaken by this load returns without resetting the flag
    // itself. The same holds for ordersLoading_ and an overtaken order reload.
    switching_ = false;
    accounts_.clear();
    selected_.reset();
    wallet_.reset();
    pushedFloating_.reset();
    orders_ = std::make_shared<const QList<OrderItemDTO>>();
    ordersError_.reset();
    ordersLoading_ = false;
    error_.reset();
    notify();
    try {
        const std::shared_ptr<ApiProvider> client = api();
        if (!client)
            throw StateError(QStringLiteral("未连接交易账户"));
        auto request = HttpUtil::runWithSilentErrors([client] { return client->publicGetSupportCoin(); });
        const CoinDTO<SupportCoinDTO> coins = quantMonitorData(co_await std::move(request));
        if (current(alive, generation)) {
            QList<QuantMonitorAccount> listed;
            // USD is listed before USDT. A coin missing from the reply fails the whole load, while
            // one that is present but not enabled is only left out.
            for (const auto &[coin, entry] : {std::pair{CoinType::usd, &coins.usd}, std::pair{CoinType::usdt, &coins.usdt}}) {
                // The reader marks an entry the reply carried with its key.
                if (!entry->sourceType)
                    throw StateError(QStringLiteral("经纪商未返回 %1 币种").arg(coin == CoinType::usd ? QStringLiteral("USD") : QStringLiteral("USDT")));
                if (entry->status != true)
                    continue;
                listed.append(QuantMonitorAccount{coin, entry->displayName()});
            }
            // Set only after both coins have been checked, so an error leaves the list empty, not
            // half filled.
            accounts_ = std::move(listed);
        }
    } catch (const std::exception &failure) {
        if (current(alive, generation))
            error_ = exceptionText(failure);
    }
    if (!current(alive, generation))
        co_return;
    loadingAccounts_ = false;
    notify();
}

// Only a coin in the loaded list can be selected. The old wallet and orders are cleared before the
// listeners hear of the switch, so they never see one coin's figures under another's label.
QCoro::Task<void> QuantMonitorAccounts::select(CoinType coin)
{
    if (inactive())
        co_return;
    const auto found = std::find_if(accounts_.cbegin(), accounts_.cend(),
                                    [coin](const QuantMonitorAccount &account) { return account.coin == coin; });
    if (found == accounts_.cend())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const qint64 generation = ++generation_;
    selected_ = *found;
    const qint64 pushes = pushCount_;
    wallet_.reset();
    pushedFloating_.reset();
    orders_ = std::make_shared<const QList<OrderItemDTO>>();
    ordersError_.reset();
    ordersLoading_ = false;
    switching_ = true;
    error_.reset();
    // Read before the listeners run: one of them may start another load.
    const qint64 coinCode = selected_->coinCode();
    notify();
    try {
        const std::shared_ptr<ApiProvider> client = api();
        if (!client)
            throw StateError(QStringLiteral("未连接交易账户"));
        // Wallet and orders are read one after the other and stored together. If either fails,
        // neither is kept, error_ is set and ready() stays false until another select or load.
        auto reading = HttpUtil::runWithSilentErrors(
            [this, client, coinCode, alive, generation]() -> QCoro::Task<std::pair<WalletDetailVO, QList<OrderItemDTO>>> {
                auto walletRequest = client->fundGetSpotWallet();
                WalletDetailVO wallet = quantMonitorData(co_await std::move(walletRequest));
                // The page reader gets the same check, so it can tell between pages that the
                // selection has moved on.
                auto pages = readQuantOrderPages([this, alive, generation] { return current(alive, generation); },
                                                 quantHeldOrderPages(client), heldOrdersOf(coinCode));
                QList<OrderItemDTO> held = co_await std::move(pages);
                co_return std::pair{std::move(wallet), std::move(held)};
            });
        auto [wallet, held] = co_await std::move(reading);
        if (current(alive, generation)) {
            wallet_ = std::make_shared<const WalletDetailVO>(std::move(wallet));
            if (pushCount_ == pushes)
                pushedFloating_.reset();
            orders_ = std::make_shared<const QList<OrderItemDTO>>(std::move(held));
        }
    } catch (const std::exception &failure) {
        if (current(alive, generation))
            error_ = exceptionText(failure);
    }
    if (!current(alive, generation))
        co_return;
    switching_ = false;
    notify();
}

// Leaves generation_ alone, so an order reload can run beside it.
QCoro::Task<void> QuantMonitorAccounts::refreshWallet()
{
    if (!ready())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const qint64 generation = generation_;
    // Only the latest request may store its wallet: if 7 and 8 are both under way, the answer to 7
    // is dropped even when it arrives last.
    const qint64 request = ++walletRequests_;
    const qint64 pushes = pushCount_;
    const std::shared_ptr<ApiProvider> client = api();
    if (!client)
        co_return;
    try {
        auto asking = HttpUtil::runWithSilentErrors([client] { return client->fundGetSpotWallet(); });
        WalletDetailVO wallet = quantMonitorData(co_await std::move(asking));
        if (!current(alive, generation) || walletRequests_ != request)
            co_return;
        wallet_ = std::make_shared<const WalletDetailVO>(std::move(wallet));
        // If the count went from 4 to 5 during the read, the pushed value stays; with no push
        // meanwhile, the wallet's own floating profit takes over.
        if (pushCount_ == pushes)
            pushedFloating_.reset();
        notify();
    } catch (const std::exception &) {
        // A failed reload keeps the wallet shown; the next event tries again.
    }
}

// Callers of the same generation share one running reload and all wait for its end. One started
// for an earlier selection is not joined; a new one takes its place.
QCoro::Task<void> QuantMonitorAccounts::refreshOrders()
{
    if (!ready())
        co_return;
    if (!sharedReload_ || sharedReloadGeneration_ != generation_) {
        const qint64 generation = generation_;
        sharedReloadGeneration_ = generation;
        // The lambda takes its values as parameters, not captures: parameters are kept in the
        // coroutine's frame, while captures would die with the temporary lambda at the first
        // suspension.
        sharedReload_.emplace(
            [](QuantMonitorAccounts *self, AliveToken::Watch alive, qint64 generation) -> QCoro::Task<void> {
                std::exception_ptr failed;
                try {
                    co_await self->reloadOrders(generation);
                } catch (...) {
                    failed = std::current_exception();
                }
                // Clears the slot only if it still belongs to this reload and not to a newer
                // selection's. This comes before the rethrow, so a failed reload does not block
                // the next one.
                if (!alive.expired() && self->sharedReloadGeneration_ == generation)
                    self->sharedReload_.reset();
                if (failed)
                    std::rethrow_exception(failed);
            }(this, alive_.watch(), generation));
    }
    // The copy keeps the operation while this caller waits.
    const SharedOperation<void> reload = *sharedReload_;
    co_await reload.join();
}

// Replaces the held orders of the selected coin. A failure sets ordersError_, not error_, so the
// previous list stays and ready() is unaffected.
QCoro::Task<void> QuantMonitorAccounts::reloadOrders(qint64 generation)
{
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<ApiProvider> client = api();
    if (!ready() || generation_ != generation || !client || !selected_)
        co_return;
    // Marks earlier order reloads as outdated; generation_ alone would not tell two reloads of the
    // same selection apart.
    const qint64 orders = ++ordersGeneration_;
    const qint64 coinCode = selected_->coinCode();
    ordersLoading_ = true;
    ordersError_.reset();
    notify();
    const auto stillCurrent = [this, alive, generation, orders] {
        return current(alive, generation) && ordersGeneration_ == orders;
    };
    try {
        auto reading = HttpUtil::runWithSilentErrors([stillCurrent, client, coinCode] {
            return readQuantOrderPages(stillCurrent, quantHeldOrderPages(client), heldOrdersOf(coinCode));
        });
        QList<OrderItemDTO> held = co_await std::move(reading);
        if (stillCurrent())
            orders_ = std::make_shared<const QList<OrderItemDTO>>(std::move(held));
    } catch (const std::exception &failure) {
        if (stillCurrent())
            ordersError_ = exceptionText(failure);
    }
    // An outdated reload leaves ordersLoading_ alone, since the flag now belongs to whatever
    // replaced it.
    if (!stillCurrent())
        co_return;
    ordersLoading_ = false;
    notify();
}

// The new timer takes the place of one still pending, so a burst of events leads to one reload,
// counted from the last of them.
void QuantMonitorAccounts::scheduleOrdersRefresh()
{
    if (!ready())
        return;
    ordersTimer_ = Clock::current().singleShot(ordersDebounce, [this] {
        startDetached(refreshOrders(), QStringLiteral("account monitor held-order reload"));
    });
}

// Ends timer, bus subscriptions and listeners, and makes waiting coroutines drop their results.
// The destructor calls it too, so a second call has to do nothing.
void QuantMonitorAccounts::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++generation_;
    ordersTimer_ = Timer();
    events_.clear();
    listeners_.close();
}

} // namespace tavrin
