/*
 * Keeps the list of open positions, the account's wallet and their live profits in step with the
 * server, and answers the view's questions about them. Each trigger leads to reload(), which runs
 * loadPositions() and loadWallet() side by side; pushed profits arrive between and during loads
 * and are laid over the loaded figures. A generation number, the viewed coin and an alive token
 * decide whether an answer may still touch the state. Counters of received pushes decide which
 * live values outlast a load. Listeners hear of changes through notifications and then read the
 * state again.
 */
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_positions_state.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/events/trade_events.h"
#include "app/services/global/global_service.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

namespace {

// Takes a non-zero answer code into the catch of loadWallet(), so a refused request ends in the
// same error state as a failed one.
class WalletRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing id becomes an empty string, which callers treat as no id: the position is listed, but
// it is not indexed, matched to a push or open to actions.
QString idOf(const OrderItemDTO &position) { return position.orderId ? position.orderId->text() : QString(); }

// Positions without a market share the value -1, so they can be filtered and counted as one group.
qint64 marketOf(const OrderItemDTO &position) { return position.marketType ? position.marketType->wire() : -1; }

} // namespace

AssetsPositionsServices AssetsPositionsServices::app()
{
    DependencyContainer &container = DependencyContainer::instance();
    AssetsPositionsServices services;
    services.spotWallet = []() -> QCoro::Task<SpotWalletAnswer> {
        const auto provider = DependencyContainer::instance().find<ApiProvider>();
        auto request = provider->fundGetSpotWallet();
        co_return co_await std::move(request);
    };
    services.holdings = [](PageQuery<OrderQueryDTO> query) -> QCoro::Task<HoldingsAnswer> {
        const auto provider = DependencyContainer::instance().find<ApiProvider>();
        auto request = provider->orderGetHoldingOrders(query);
        co_return co_await std::move(request);
    };
    // The wallet and the API are looked up at every call, while the page and global services below
    // are looked up once. currentPositionCheck() relies on the repeated lookup to notice a
    // replaced service.
    services.wallet = [] { return DependencyContainer::instance().tryFind<WalletService>(); };
    services.api = []() -> std::shared_ptr<const ApiProvider> {
        return DependencyContainer::instance().tryFind<ApiProvider>();
    };
    services.pages = container.tryFind<PageService>();
    services.global = container.tryFind<GlobalService>();
    return services;
}

AssetsPositionsWorkspaceState::AssetsPositionsWorkspaceState(AssetsPositionsServices services)
    : services_(std::move(services))
{
}

AssetsPositionsWorkspaceState::~AssetsPositionsWorkspaceState()
{
    // Loads still in flight find a newer generation and a gone owner.
    ++generation_;
    alive_.end();
    // The callbacks capture this, so they go before the members they use are destroyed.
    subscriptions_.clear();
}

// Call it once: subscriptions_ only grows here, so a second call would make each event act twice.
// Coin and sign-in changes clear the old data at once, because it belongs to another coin or
// session.
void AssetsPositionsWorkspaceState::start()
{
    if (const std::shared_ptr<WalletService> wallet = services_.wallet ? services_.wallet() : nullptr)
        subscriptions_.push_back(wallet->coinType().subscribe([this](const CoinType &) { startReload(true); }));
    if (services_.global)
        subscriptions_.push_back(services_.global->signedIn().subscribe([this](const bool &) { startReload(true); }));
    EventBus &bus = eventBus();
    subscriptions_.push_back(bus.subscribe<OrderRefreshEvent>([this](const OrderRefreshEvent &) { startReload(); }));
    subscriptions_.push_back(bus.subscribe<ProfitFloatEvent>([this](const ProfitFloatEvent &event) { acceptProfit(event.data); }));
    subscriptions_.push_back(bus.subscribe<WalletProfitFloatEvent>(
        [this](const WalletProfitFloatEvent &event) { acceptAccountFloat(event.data); }));
    subscriptions_.push_back(bus.subscribeAll([this](const EventBus::EventPtr &event) {
        // A cast to each of the three types picks the finished closes and reductions out of all
        // events; the rest are ignored.
        const AppEvent *raw = event.get();
        if (dynamic_cast<const OrderReducedSuccessEvent *>(raw) || dynamic_cast<const OrderFocusCloseSuccessEvent *>(raw)
            || dynamic_cast<const OrderCloseSuccessEvent *>(raw))
            startReload();
    }));
    startReload(true);
}

// Needs both a wallet service and an API, and a signed-in user. Without a global service the
// sign-in test is skipped.
bool AssetsPositionsWorkspaceState::connected() const
{
    if (!services_.wallet || !services_.api || !services_.wallet() || !services_.api())
        return false;
    return !services_.global || services_.global->signedIn()();
}

CoinType AssetsPositionsWorkspaceState::coin() const
{
    const std::shared_ptr<WalletService> wallet = services_.wallet ? services_.wallet() : nullptr;
    return wallet ? wallet->coinType()() : CoinType::usdt;
}

// An answer counts only if no newer reload has begun, the connection holds and the coin is still
// the one asked for. If load 3 answers after load 4 has started, its result is dropped.
bool AssetsPositionsWorkspaceState::isCurrent(int generation, CoinType viewedCoin) const
{
    return generation == generation_ && connected() && viewedCoin == coin();
}

void AssetsPositionsWorkspaceState::startReload(bool clear)
{
    startDetached(reload(clear), QStringLiteral("all positions load"));
}

QCoro::Task<void> AssetsPositionsWorkspaceState::reload(bool clear)
{
    // Raising the number first retires the loads still in flight, even when this reload then stops
    // for being offline.
    const int generation = ++generation_;
    const bool online = connected();
    positionsLoading_ = online;
    walletLoading_ = online;
    positionsError_.reset();
    walletError_.reset();
    // Without clear, the old rows and live profits stay in place until the new ones arrive. Being
    // offline empties everything regardless.
    if (clear || !online) {
        positions_.clear();
        indexOf_.clear();
        sharedIds_.clear();
        counts_.reset();
        wallet_.reset();
        accountFloat_.reset();
        liveProfit_.clear();
        liveStamp_.clear();
    }
    notify();
    if (!online)
        co_return;
    const CoinType viewedCoin = coin();
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first co_await. The push counters are passed as they stand now and mark which pushes came
    // before the request.
    auto positions = loadPositions(generation, viewedCoin, positionFloats_);
    auto wallet = loadWallet(generation, viewedCoin, walletFloats_);
    // Both run from here on; the reload ends when both have.
    co_await std::move(positions);
    co_await std::move(wallet);
}

QCoro::Task<void> AssetsPositionsWorkspaceState::loadPositions(int generation, CoinType viewedCoin, int startCounter)
{
    const AliveToken::Watch alive = alive_.watch();
    // The alive test must come first: after a co_await the object may be gone, and isCurrent()
    // reads its members. The watch is a copy in the coroutine, so it stays valid.
    const auto current = [this, alive, generation, viewedCoin] { return !alive.expired() && isCurrent(generation, viewedCoin); };
    try {
        auto load = AssetsHoldings::loadAll(services_.holdings, viewedCoin, current);
        std::optional<QList<OrderItemDTO>> loaded = co_await std::move(load);
        if (!loaded || !current())
            co_return;
        positions_ = std::move(*loaded);
        indexOf_.clear();
        sharedIds_.clear();
        counts_.reset();
        // The first position with an id gets the index entry, and later ones only mark the id as
        // shared. For the ids A, B, A the index holds A at 0 and B at 1, and A is shared.
        for (qsizetype i = 0; i < positions_.size(); ++i) {
            const QString id = idOf(positions_.at(i));
            if (id.isEmpty())
                continue;
            if (indexOf_.contains(id))
                sharedIds_.insert(id);
            else
                indexOf_.insert(id, i);
        }
        positionsLoading_ = false;
        // Live profits survive only if their position is still listed and the push came after the
        // load began. With a start counter of 5, a value stamped 6 stays, while one stamped 4
        // gives way to the loaded profit.
        for (auto it = liveProfit_.begin(); it != liveProfit_.end();) {
            if (indexOf_.contains(it.key()) && liveStamp_.value(it.key()) > startCounter) {
                ++it;
            } else {
                liveStamp_.remove(it.key());
                it = liveProfit_.erase(it);
            }
        }
        notify();
    } catch (const std::exception &) {
        // A failure of an outdated load is dropped in silence, so it cannot put an error over a
        // newer load.
        if (!current())
            co_return;
        positionsLoading_ = false;
        positionsError_ = QStringLiteral("持仓加载失败");
        notify();
    }
}

QCoro::Task<void> AssetsPositionsWorkspaceState::loadWallet(int generation, CoinType viewedCoin, int startCounter)
{
    const AliveToken::Watch alive = alive_.watch();
    const auto current = [this, alive, generation, viewedCoin] { return !alive.expired() && isCurrent(generation, viewedCoin); };
    try {
        auto request = services_.spotWallet();
        AssetsPositionsServices::SpotWalletAnswer answer = co_await std::move(request);
        if (!current())
            co_return;
        if (answer.code != 0)
            throw WalletRefused(answer.msg.toStdString());
        auto wallet = std::make_shared<const WalletDetailVO>(std::move(answer.data));
        wallet_ = wallet;
        walletLoading_ = false;
        // No account push came during the load, so the fetched wallet is newer than the kept
        // float, and accountProfit() goes back to the wallet's own figure. A push that did arrive
        // meanwhile is kept.
        if (walletFloats_ == startCounter)
            accountFloat_.reset();
        notify();
        // The service shares the same constant wallet object held in wallet_. The local pointer is
        // moved away here, so this must stay its last use.
        if (const std::shared_ptr<WalletService> service = services_.wallet())
            service->setWalletDetail(std::move(wallet));
    } catch (const std::exception &) {
        if (!current())
            co_return;
        walletLoading_ = false;
        walletError_ = QStringLiteral("资产数据暂时不可用");
        notify();
    }
}

// Stores one position's pushed profit and adjusts the cached counts by the difference, which
// spares a recount on each push. Pushes for ids outside the list are ignored.
void AssetsPositionsWorkspaceState::acceptProfit(const WsProfitFloatResponse &push)
{
    const QString &orderId = push.orderId.text();
    const auto found = indexOf_.constFind(orderId);
    if (!connected() || orderId.isEmpty() || found == indexOf_.cend())
        return;
    const bool alone = !sharedIds_.contains(orderId);
    // The old sign has to be read before the insert below, because profitSign() prefers the live
    // value. With counts of (2, 1), a position going from -3 to 5 takes one off the losers and
    // adds one to the winners, giving (3, 0).
    const int before = counts_ && alone ? profitSign(positions_.at(found.value())) : 0;
    liveProfit_.insert(orderId, push.profitFloat.amount());
    if (counts_ && alone) {
        tally(*counts_, before, -1);
        tally(*counts_, push.profitFloat.sign(), 1);
    } else {
        // A shared id changes the profit of several positions at once, which a single step cannot
        // express. The counts are dropped, and profitCounts() builds them anew when asked.
        counts_.reset();
    }
    // The stamp is the running number of the push, which loadPositions() compares with the counter
    // from its start.
    liveStamp_.insert(orderId, ++positionFloats_);
    notify({AssetsPositionsChange::Kind::profit, push.orderId});
}

void AssetsPositionsWorkspaceState::acceptAccountFloat(const WsProfitFloatResponse &push)
{
    if (!connected())
        return;
    // The higher count tells a wallet load in flight to keep this float when it finishes.
    ++walletFloats_;
    accountFloat_ = std::make_shared<const WsProfitFloatResponse>(push);
    notify({AssetsPositionsChange::Kind::account});
}

QString AssetsPositionsWorkspaceState::accountLabel() const
{
    if (!services_.pages)
        return QStringLiteral("\u2014");
    return services_.pages->getCoinNickname(coinTypeEnum(coin()));
}

// The pushed float comes before the wallet's figure, but neither is given until a wallet has been
// loaded here.
std::optional<Decimal> AssetsPositionsWorkspaceState::accountProfit() const
{
    if (!wallet_)
        return std::nullopt;
    if (accountFloat_)
        return accountFloat_->accountFloat(coin()).amount();
    return amountOf(wallet_->account(coin()).floatingPnl);
}

// Prefers the wallet service's detail over the one loaded here. A figure stays empty when one of
// its parts is missing, so a gap never reads as zero.
AssetsAccountSummary AssetsPositionsWorkspaceState::accountSummary() const
{
    const std::shared_ptr<WalletService> service = services_.wallet ? services_.wallet() : nullptr;
    std::shared_ptr<const WalletDetailVO> wallet = service ? service->walletDetail()() : nullptr;
    if (!wallet)
        wallet = wallet_;
    AssetsAccountSummary summary;
    if (!wallet)
        return summary;
    const WalletAccount account = wallet->account(coin());
    summary.balance = amountOf(account.amount);
    summary.margin = amountOf(account.marginAmount);
    summary.frozen = amountOf(account.freezeAmount);
    const std::optional<Decimal> profit = accountProfit();
    // A balance of 1000 and a profit of -50 give an equity of 950; with a margin of 200 and 100
    // frozen, 650 is available.
    if (summary.balance && profit)
        summary.equity = *summary.balance + *profit;
    if (summary.equity && summary.margin && summary.frozen)
        summary.available = *summary.equity - *summary.margin - *summary.frozen;
    return summary;
}

std::optional<Decimal> AssetsPositionsWorkspaceState::profit(const OrderItemDTO &position) const
{
    // An empty id finds nothing here, since acceptProfit() stores no value under it, so the loaded
    // profit is used.
    const auto live = liveProfit_.constFind(idOf(position));
    if (live != liveProfit_.cend())
        return live.value();
    return amountOf(position.profit);
}

// Gives the number of positions in profit, then the number at a loss. There is no answer while
// loading or after a failed load, so that leftover rows are not counted.
std::optional<std::pair<int, int>> AssetsPositionsWorkspaceState::profitCounts() const
{
    if (positionsLoading_ || positionsError_)
        return std::nullopt;
    // The counts are built on first use and kept until a load, a clear or a push for a shared id
    // drops them.
    if (!counts_) {
        counts_.emplace(0, 0);
        for (const OrderItemDTO &position : positions_)
            tally(*counts_, profitSign(position), 1);
    }
    return counts_;
}

// A missing profit counts as zero, and tally() puts zero in neither group.
int AssetsPositionsWorkspaceState::profitSign(const OrderItemDTO &position) const
{
    return profit(position).value_or(Decimal()).sign();
}

// Adds or takes back one position depending on by, which is 1 or -1; both directions must use the
// same sign rule, or the cached counts would drift.
void AssetsPositionsWorkspaceState::tally(std::pair<int, int> &counts, int sign, int by)
{
    if (sign > 0)
        counts.first += by;
    else if (sign < 0)
        counts.second += by;
}

bool AssetsPositionsWorkspaceState::passes(const OrderItemDTO &position) const
{
    return passes(position, foldedSearch(), foldedForSearch(position.ticker), foldedForSearch(position.tickerName));
}

// Takes texts already folded, so a caller that tests many rows can fold them once and reuse them.
// Market and search must both match, while the search may match either ticker or name.
bool AssetsPositionsWorkspaceState::passes(const OrderItemDTO &position, QStringView foldedSearch,
                                           QStringView foldedTicker, QStringView foldedName) const
{
    if (marketFilter_ && *marketFilter_ != marketOf(position))
        return false;
    return foldedSearch.isEmpty() || foldedTicker.contains(foldedSearch) || foldedName.contains(foldedSearch);
}

QString AssetsPositionsWorkspaceState::foldedSearch() const
{
    // Outer spaces are dropped before folding, so " BTC " searches for "btc" and a text of spaces
    // alone lets every position through.
    return QStringView(search_).trimmed().toString().toCaseFolded();
}

QString AssetsPositionsWorkspaceState::foldedForSearch(const std::optional<QString> &text)
{
    return text ? text->toCaseFolded() : QString();
}

// The indexes point into positions_ as it is now; a later load or clear makes them stale.
QList<qsizetype> AssetsPositionsWorkspaceState::filteredIndexes() const
{
    QList<qsizetype> passed;
    for (qsizetype at = 0; at < positions_.size(); ++at) {
        if (passes(positions_.at(at)))
            passed.append(at);
    }
    return passed;
}

QList<OrderItemDTO> AssetsPositionsWorkspaceState::filtered() const
{
    QList<OrderItemDTO> passed;
    for (const qsizetype at : filteredIndexes())
        passed.append(positions_.at(at));
    return passed;
}

// Lists the menu's markets first, or every known market when the menu is empty, then those met
// only in positions. The add helper skips duplicates, so the order of first appearance holds.
QList<qint64> AssetsPositionsWorkspaceState::markets() const
{
    QList<qint64> values;
    const auto add = [&values](qint64 value) {
        if (!values.contains(value))
            values.append(value);
    };
    const QStringList menu = services_.pages ? services_.pages->marketMenu()() : QStringList();
    if (!menu.isEmpty()) {
        for (const QString &entry : menu) {
            for (const auto &member : EnumTraits<MarketTypeEnum>::members) {
                // Menu entries are matched by lower-cased name, and an entry that matches no
                // member is left out.
                if (member.name == entry.toLower())
                    add(member.value);
            }
        }
    } else {
        for (const auto &member : EnumTraits<MarketTypeEnum>::members)
            add(member.value);
    }
    // This keeps each listed position reachable by a filter, including those with an unknown
    // market or with -1 for none.
    for (const OrderItemDTO &position : positions_)
        add(marketOf(position));
    return values;
}

// Counts over all positions, whatever the filter and search are; no market means the total.
std::optional<int> AssetsPositionsWorkspaceState::marketCount(std::optional<qint64> market) const
{
    if (positionsLoading_ || positionsError_)
        return std::nullopt;
    if (!market)
        return int(positions_.size());
    return int(std::count_if(positions_.cbegin(), positions_.cend(),
                             [&](const OrderItemDTO &position) { return marketOf(position) == *market; }));
}

void AssetsPositionsWorkspaceState::setMarketFilter(std::optional<qint64> market)
{
    marketFilter_ = market;
    notifyFilter();
}

void AssetsPositionsWorkspaceState::setSearchText(const QString &text)
{
    // Setting the same text again sends no notification, unlike setMarketFilter(), which notifies
    // every time.
    if (text == search_)
        return;
    search_ = text;
    changed_.notify({AssetsPositionsChange::Kind::search});
}

// A position needs an id, a connection and no action already running on it. Closing also needs a
// quantity above zero, so a missing quantity rules it out.
bool AssetsPositionsWorkspaceState::actionEnabled(const OrderItemDTO &position, bool close) const
{
    const QString id = idOf(position);
    if (id.isEmpty() || busy_.contains(id) || !connected())
        return false;
    return !close || (position.qty && position.qty->decimal().sign() > 0);
}

// Marks the position busy and returns true if the action may go ahead. Each success must be
// followed by endAction() with the same id, or the position stays locked.
bool AssetsPositionsWorkspaceState::beginAction(const OrderItemDTO &position)
{
    const QString id = idOf(position);
    if (!connected() || id.isEmpty() || busy_.contains(id))
        return false;
    busy_.insert(id);
    notify();
    return true;
}

void AssetsPositionsWorkspaceState::endAction(const OrderId &orderId)
{
    // Nothing is announced when the id was not marked busy, so a repeated call does no harm.
    if (busy_.remove(orderId.text()))
        notify();
}

// Records the services, coin, wallet number and user of this moment and returns a check to run
// later, for instance after a dialog. The check gives the position as it is then, or nothing if
// any of these has changed.
std::function<std::optional<OrderItemDTO>()> AssetsPositionsWorkspaceState::currentPositionCheck(const OrderId &orderId)
{
    const std::shared_ptr<WalletService> wallet = services_.wallet ? services_.wallet() : nullptr;
    const std::shared_ptr<const ApiProvider> api = services_.api ? services_.api() : nullptr;
    const CoinType viewedCoin = coin();
    const std::optional<QString> walletNumber = wallet_ ? wallet_->walletNumber : std::nullopt;
    const std::optional<QString> userId = services_.global ? services_.global->userId() : std::nullopt;
    return [this, alive = alive_.watch(), orderId, wallet, api, viewedCoin, walletNumber,
            userId]() -> std::optional<OrderItemDTO> {
        // The alive test guards every member read after it, and connected() proves that both
        // service lookups can be called below.
        if (alive.expired() || !connected())
            return std::nullopt;
        // The closure holds the old pointers, so a replacement cannot reuse their address and pass
        // for the same service.
        if (services_.wallet() != wallet || services_.api() != api || coin() != viewedCoin)
            return std::nullopt;
        // A running load also fails the check, because the list may still show the rows from
        // before it.
        if ((wallet_ ? wallet_->walletNumber : std::nullopt) != walletNumber || positionsLoading_)
            return std::nullopt;
        if ((services_.global ? services_.global->userId() : std::nullopt) != userId)
            return std::nullopt;
        // The position is looked up again by id, as its place in the list may have moved since the
        // check was made.
        const auto found = indexOf_.constFind(orderId.text());
        if (found == indexOf_.cend())
            return std::nullopt;
        return positions_.at(found.value());
    };
}

// Changes nothing directly: the order event comes back through the subscription made in start()
// and triggers the reload there.
void AssetsPositionsWorkspaceState::positionChanged()
{
    eventBus().fire(OrderRefreshEvent());
    eventBus().fire(WsWalletUpdateEvent());
}

} // namespace tavrin
