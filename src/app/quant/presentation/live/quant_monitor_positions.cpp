/*
 * Keeps a live view of the selected account by joining its held orders, the day's trade history
 * and a model's order records, and tells listeners when they change. Account changes enter through
 * accountChanged() and bus events through onEvent(); both can start refreshHistory(), whose reply
 * also completes the records through enrichExecutions(). Records belong to scope_, built from
 * wallet, coin and project, so nothing is loaded or saved until bindExecutionModel() has given a
 * project. Loads and saves note a generation or a liveness watch before they wait and check it
 * afterwards, because the account or the object may be gone by then.
 */
#include "app/quant/presentation/live/quant_monitor_positions.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/events/trade_events.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_order_pages.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

bool startsHistoryReload(const AppEvent &event)
{
    return dynamic_cast<const OrderRefreshEvent *>(&event) || dynamic_cast<const OrderCloseSuccessEvent *>(&event) ||
           dynamic_cast<const OrderReducedSuccessEvent *>(&event) ||
           dynamic_cast<const OrderFocusCloseSuccessEvent *>(&event) ||
           dynamic_cast<const WsWalletUpdateEvent *>(&event);
}

// No scope gives no key, which differs from every real key, so gaining or losing a scope counts as
// a change just as a switch does.
std::optional<QByteArray> keyOf(const std::optional<QuantModelOrderScope> &scope)
{
    return scope ? std::optional<QByteArray>(scope->key()) : std::nullopt;
}

// Empty for an order without an id. Callers for which that would be a false match check orderId or
// the empty text themselves.
QString orderIdOf(const OrderItemDTO &item)
{
    return item.orderId ? item.orderId->text() : QString();
}

bool ofCoin(const OrderItemDTO &item, qint64 coin)
{
    return item.coinType && item.coinType->wire() == coin;
}

QList<JsonObject> recordsJson(const QList<QuantMonitorOrder> &records)
{
    QList<JsonObject> saved;
    saved.reserve(records.size());
    for (const QuantMonitorOrder &record : records)
        saved.append(record.toJson());
    return saved;
}

} // namespace

// Held orders, history and records are merged in that order, because a later entry replaces an
// earlier one with its key. A position opened and partly closed today appears several times: once
// as holding and once for each close, since closes do not share a key with held orders.
QList<QuantMonitorOrder> quantMonitorTodayOrders(const QList<OrderItemDTO> &held, const QList<OrderItemDTO> &history,
                                                 const QList<QuantMonitorOrder> &records, qint64 coin, qint64 start,
                                                 qint64 end)
{
    // The range is half open: an order at exactly the end counts for the next day, and one without
    // a time for no day.
    const auto today = [start, end](const std::optional<qint64> &time) { return time && *time >= start && *time < end; };
    // The merge points into its inputs and copies each order it shows once,
    // into the result: the panel asks on every rebuild, and an order item
    // is a large value.
    struct Entry {
        const OrderItemDTO *item;
        QuantMonitorOrderState state;
        // The model's record this entry shows, when it shows one.
        const QuantMonitorOrder *record;
        std::optional<qint64> time() const
        {
            // A record has its own confirmed time, which the bare item lacks, so the item's times
            // serve only for entries without a record.
            if (record)
                return record->orderTime();
            return state == QuantMonitorOrderState::closed && item->gmtClose ? item->gmtClose : item->gmtOpen;
        }
    };
    // A later order under a known key takes the earlier one's place.
    std::vector<Entry> merged;
    merged.reserve(std::size_t(held.size() + history.size() + records.size()));
    QHash<QString, std::size_t> places;
    places.reserve(held.size() + records.size());
    const auto put = [&merged, &places](QString key, Entry entry) {
        if (const auto at = places.constFind(key); at != places.cend()) {
            merged[*at] = entry;
            return;
        }
        places.insert(std::move(key), merged.size());
        merged.push_back(entry);
    };
    qint64 missing = 0;
    const auto add = [&](const OrderItemDTO &item, QuantMonitorOrderState state) {
        const Entry entry{&item, state, nullptr};
        if (!ofCoin(item, coin) || !today(entry.time()))
            return;
        // The prefix keeps a close from replacing a held order. Orders without an id become
        // missing-0, missing-1 and so on, so that two of them both stay in the list.
        QString key;
        if (state == QuantMonitorOrderState::closed)
            key = QStringLiteral("closed:") + quantOrderHistoryKey(item);
        else if (item.orderId)
            key = item.orderId->text();
        else
            key = QStringLiteral("missing-") + QString::number(missing++);
        put(std::move(key), entry);
    };
    for (const OrderItemDTO &item : held) {
        // Type 1 alone shows as pending; another type, or none, shows as holding. positions() is
        // stricter and takes type 0 only.
        const bool pending = item.orderType && item.orderType->wire() == 1;
        add(item, pending ? QuantMonitorOrderState::pending : QuantMonitorOrderState::holding);
    }
    // A close's key is its history key, and two closes of different order
    // ids never share one: the key is worked out only for closes of one
    // order (partial closes), where a repeated entry replaces the earlier.
    QHash<QString, QList<std::size_t>> closesOf;
    closesOf.reserve(history.size());
    for (const OrderItemDTO &item : history) {
        if (!item.gmtClose)
            continue;
        // Without an id there is no group of partial closes to compare with, so the key is worked
        // out at once in add().
        if (!item.orderId) {
            add(item, QuantMonitorOrderState::closed);
            continue;
        }
        if (!ofCoin(item, coin) || !today(item.gmtClose))
            continue;
        const Entry entry{&item, QuantMonitorOrderState::closed, nullptr};
        // Places in merged of the closes already seen for this order. With three partial closes,
        // the first is added without a key, the second is compared with the first, and the third
        // with both unless the second was a repeat.
        QList<std::size_t> &same = closesOf[item.orderId->text()];
        // The empty key is never compared: it is used only when the list to search is empty.
        const QString key = same.isEmpty() ? QString() : quantOrderHistoryKey(item);
        const auto repeated = std::find_if(same.begin(), same.end(), [&](std::size_t earlier) {
            return quantOrderHistoryKey(*merged[earlier].item) == key;
        });
        if (repeated != same.end()) {
            merged[*repeated] = entry;
            continue;
        }
        same.append(merged.size());
        merged.push_back(entry);
    }
    QuantMonitorCloseCandidates candidates(history);
    // The records' own order decides who takes a close: if two records match a single close, the
    // earlier one is hidden and the later one is still shown. Records not closed are left out, as
    // the held list stands for open orders.
    for (const QuantMonitorOrder &record : records) {
        if (record.state != QuantMonitorOrderState::closed || !today(record.orderTime()))
            continue;
        // Shown by the history already.
        if (candidates.take(record))
            continue;
        put(record.executionKey ? *record.executionKey : quantOrderHistoryKey(record.item),
            Entry{&record.item, record.state, &record});
    }
    std::vector<std::pair<qint64, std::size_t>> byTime;
    byTime.reserve(merged.size());
    // Each entry passed the day check and so has a time; the 0 is only a formal fallback.
    for (std::size_t i = 0; i < merged.size(); ++i)
        byTime.emplace_back(merged[i].time().value_or(0), i);
    std::sort(byTime.begin(), byTime.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<QuantMonitorOrder> result;
    result.reserve(qsizetype(byTime.size()));
    for (const auto &[time, index] : byTime) {
        const Entry &entry = merged[index];
        // A record is copied whole, which keeps its confirmed time and execution key. Entries from
        // the held list or the history have neither.
        if (entry.record)
            result.emplaceBack(*entry.record);
        else
            result.emplaceBack(*entry.item, entry.state, std::nullopt, std::nullopt);
    }
    return result;
}

// The account monitor and the store are kept by reference, so both must outlive this object.
QuantMonitorPositions::QuantMonitorPositions(QuantMonitorAccounts &accounts, QuantModelOrderStore &store,
                                             Options options)
    : accounts_(accounts), store_(store), options_(std::move(options))
{
    following_ = accounts_.subscribe([this] { accountChanged(); });
    EventBus &bus = options_.bus ? *options_.bus : eventBus();
    events_ = bus.subscribeAll([this](const EventBus::EventPtr &event) {
        if (event)
            onEvent(*event);
    });
    // Takes in the state the account already has. seen_ is still empty here, so this first call
    // cannot end early as unchanged.
    accountChanged();
}

QuantMonitorPositions::~QuantMonitorPositions()
{
    dispose();
}

const QuantLiveAccountMonitorView &QuantMonitorPositions::accountMonitor() const
{
    return accounts_;
}

QuantLiveAccountMonitor &QuantMonitorPositions::accounts() const
{
    return accounts_;
}

Subscription QuantMonitorPositions::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

Subscription QuantMonitorPositions::subscribeFloats(std::function<void(const QString &)> listener) const
{
    return floats_.subscribe(std::move(listener));
}

// Coroutines may finish after dispose(), so the flag is checked here once for all of them.
void QuantMonitorPositions::notify()
{
    if (!disposed_)
        listeners_.notify();
}

// The coin that accountChanged() last took over, not the account monitor's present one; -1 stands
// for no coin.
qint64 QuantMonitorPositions::coinCode() const
{
    return coin_.value_or(-1);
}

// Days are added to the calendar date and not as 24 hours, so the next midnight can be 23 or 25
// hours away when the clocks change.
qint64 quantLocalMidnight(qint64 ms, int daysLater, const QTimeZone &zone)
{
    // startOfDay gives the first valid time of the date, so a midnight a
    // daylight-saving change skips still begins the day.
    const QDate day = QDateTime::fromMSecsSinceEpoch(ms, zone).date().addDays(daysLater);
    return day.startOfDay(zone).toMSecsSinceEpoch();
}

// The values are matched to the fields by position and several share a type, so a swapped pair
// would still compile. The held orders compare by pointer, so a newly loaded list counts as a
// change even with equal contents.
QuantMonitorPositions::AccountSeen QuantMonitorPositions::accountSeen() const
{
    return {accounts_.ready(),          accounts_.switching(),     accounts_.loadingAccounts(),
            accounts_.selected().has_value(), accounts_.coin(),    accounts_.walletNumber(),
            accounts_.selectedLabel(),  accounts_.heldOrders(),    accounts_.ordersLoading(),
            accounts_.ordersError(),    accounts_.error()};
}

// The order of the steps matters: the reset for another account comes first, then the pushed
// profits and pending closes are checked against the positions of the account now shown, and the
// first history load starts last.
void QuantMonitorPositions::accountChanged()
{
    if (disposed_)
        return;
    AccountSeen seen = accountSeen();
    if (seen_ == seen)
        return;
    // Stored before the steps below, which notify listeners, so that a nested call with nothing
    // new ends at the comparison above.
    seen_ = std::move(seen);
    const std::optional<qint64> coin = accounts_.coin();
    const std::optional<QString> wallet = accounts_.walletNumber();
    if (coin != coin_ || wallet != walletNumber_ || !accounts_.ready()) {
        // Makes a history load still under way fail its check, so its reply for the former account
        // is dropped.
        ++accountGeneration_;
        coin_ = coin;
        walletNumber_ = wallet;
        historyRequested_ = false;
        tradeHistory_.clear();
        floatingByOrder_.clear();
        historyError_.reset();
        // The dropped load returns without touching this flag, so it has to be cleared here.
        historyLoading_ = false;
        historyTimer_ = Timer();
        midnightTimer_ = Timer();
        startDetached(restoreExecutions(), QStringLiteral("model order records restore"));
    }
    const QList<OrderItemDTO> held = positions();
    // Once an order is no longer open its last pushed profit goes too, and floating() falls back
    // to the profit in the item.
    for (auto entry = floatingByOrder_.begin(); entry != floatingByOrder_.end();) {
        const bool open = std::any_of(held.cbegin(), held.cend(),
                                      [&entry](const OrderItemDTO &item) { return orderIdOf(item) == entry.key(); });
        entry = open ? std::next(entry) : floatingByOrder_.erase(entry);
    }
    // Only a finished load without an error can prove a close. During a load or after a failed
    // one, a missing order says nothing.
    if (accounts_.ready() && !accounts_.ordersLoading() && !accounts_.ordersError()) {
        for (auto pending = pendingCloses_.begin(); pending != pendingCloses_.end();) {
            // positions() lists the current coin only, so an order of another coin would look
            // closed merely for being absent.
            if (pending->coin != coinCode()) {
                ++pending;
                continue;
            }
            const auto position = std::find_if(held.cbegin(), held.cend(), [&pending](const OrderItemDTO &item) {
                return orderIdOf(item) == pending.key();
            });
            // Verified when the position is gone or smaller than at the time of the request. From
            // 5 held, a reading of 3 confirms a partial close and a reading of 5 keeps waiting, as
            // does one without a quantity.
            const bool verified =
                position == held.cend() || (position->qty && position->qty->decimal() < pending->qty);
            if (!verified) {
                ++pending;
                continue;
            }
            // Copied first, because the erase destroys the key. The entry is gone before action()
            // notifies, so listeners already find the order no longer closing.
            const QString orderId = pending.key();
            pending = pendingCloses_.erase(pending);
            action(QStringLiteral("平仓已核验"), accounts_.selectedLabel().value_or(QString()) + QStringLiteral(" · ") + orderId);
        }
    }
    // One automatic load for each account taken over. Later loads come from events, midnight or a
    // call to refresh().
    if (accounts_.ready() && !historyRequested_) {
        historyRequested_ = true;
        startDetached(refreshHistory(), QStringLiteral("trade history load"));
    }
    notify();
}

void QuantMonitorPositions::onEvent(const AppEvent &event)
{
    // The bus carries every price tick: whether the account is ready (a
    // session check) is asked only for the events handled here.
    const auto *push = dynamic_cast<const ProfitFloatEvent *>(&event);
    if (!push && !startsHistoryReload(event))
        return;
    if (disposed_)
        return;
    // Without a ready account there are no held positions: one session
    // check a push.
    if (push) {
        // Pushes for orders that are not open positions are dropped, so the map holds no figures
        // that nobody shows.
        if (holds(push->data.orderId)) {
            const QString &orderId = push->data.orderId.text();
            floatingByOrder_.insert(orderId, push->data.profitFloat.amount());
            floats_.notify(orderId);
        }
        return;
    }
    if (!accounts_.ready())
        return;
    // Each event replaces the waiting timer, so a burst ends in one reload: events at 0, 50 and
    // 100 ms lead to a load at 220 ms.
    historyTimer_ = Clock::current().singleShot(historyDebounce, [this] {
        startDetached(refreshHistory(), QStringLiteral("trade history reload"));
    });
}

bool QuantMonitorPositions::holds(const OrderId &orderId) const
{
    const QList<OrderItemDTO> held = positions();
    return std::any_of(held.cbegin(), held.cend(), [&orderId](const OrderItemDTO &item) { return item.orderId == orderId; });
}

// The filtered list is kept until the order list or the coin changes. The cache also holds the
// shared pointer, so the old list stays alive and a new one cannot appear at the same address and
// pass for it.
QList<OrderItemDTO> QuantMonitorPositions::positions() const
{
    if (!accounts_.ready())
        return {};
    const std::shared_ptr<const QList<OrderItemDTO>> &orders = accounts_.heldOrders();
    if (!held_ || held_->orders != orders || held_->coin != coinCode()) {
        QList<OrderItemDTO> found;
        for (const OrderItemDTO &item : *orders) {
            if (ofCoin(item, coinCode()) && item.orderType && item.orderType->wire() == 0 && !item.gmtClose)
                found.append(item);
        }
        held_ = HeldPositions{orders, coinCode(), std::move(found)};
    }
    return held_->open;
}

std::optional<Decimal> QuantMonitorPositions::floating(const OrderItemDTO &item) const
{
    // A pushed profit wins over the one the order was loaded with. The id check keeps orders
    // without an id from sharing an entry under the empty text.
    if (const auto pushed = floatingByOrder_.constFind(orderIdOf(item)); item.orderId && pushed != floatingByOrder_.cend())
        return *pushed;
    return amountOf(item.profit);
}

QList<QuantMonitorOrder> QuantMonitorPositions::todayOrders() const
{
    // dayStart_ is set by refreshHistory(), so the list is empty until its first run. The day's
    // end is derived from it and not from the clock, so orders and history move to a new day
    // together.
    if (!accounts_.ready() || !dayStart_)
        return {};
    return quantMonitorTodayOrders(*accounts_.heldOrders(), tradeHistory_, executions_, coinCode(), *dayStart_,
                                   quantLocalMidnight(*dayStart_, 1, options_.zone));
}

QList<QuantMonitorOrder> QuantMonitorPositions::recentOrders() const
{
    if (!accounts_.ready())
        return {};
    // Records are appended as they are made, so reading them backwards gives the newest first.
    QList<QuantMonitorOrder> newest(executions_.crbegin(), executions_.crend());
    return newest;
}

QList<QuantLiveExecutionRecord> QuantMonitorPositions::recentExecutions() const
{
    QList<QuantLiveExecutionRecord> records;
    for (const QuantMonitorOrder &order : recentOrders())
        records.append({order.item, quantMonitorOrderStateName(order.state)});
    return records;
}

void QuantMonitorPositions::selectTab(bool orders)
{
    ordersTab_ = orders;
    notify();
}

QCoro::Task<void> QuantMonitorPositions::refresh()
{
    // A QCoro task starts when it is called, so both loads run side by side; awaiting the first
    // call directly would put them one after the other.
    auto orders = accounts_.refreshOrders();
    auto history = refreshHistory();
    co_await std::move(orders);
    co_await std::move(history);
}

QCoro::Task<void> QuantMonitorPositions::refreshHistory()
{
    const std::shared_ptr<ApiProvider> client = accounts_.api();
    if (disposed_ || !accounts_.ready() || !client)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const qint64 now = Clock::current().nowMs();
    const qint64 start = quantLocalMidnight(now, 0, options_.zone);
    // Closes of a past day are dropped at once, while a reload within the same day keeps the old
    // list on show until the reply comes.
    if (dayStart_ != start)
        tradeHistory_.clear();
    dayStart_ = start;
    const qint64 end = quantLocalMidnight(start, 1, options_.zone);
    // Set before the request is sent, so the next day's load is due even if this one fails.
    midnightTimer_ = Clock::current().singleShot(std::chrono::milliseconds(end - now), [this] {
        startDetached(refreshHistory(), QStringLiteral("trade history at midnight"));
    });
    const qint64 account = accountGeneration_;
    // Of two overlapping loads only the later one counts, whichever reply arrives first.
    const qint64 request = ++historyRequests_;
    historyLoading_ = true;
    historyError_.reset();
    notify();
    const auto stillCurrent = [this, alive, account, request] {
        // The liveness check has to come first, because the other conditions read members of an
        // object that may be gone.
        return !alive.expired() && !disposed_ && accountGeneration_ == account && historyRequests_ == request;
    };
    OrderQueryDTO query;
    query.walletType = WalletTypeEnum::spot;
    query.coinType = WireEnum<CoinTypeEnum>(coinCode());
    query.startTime = QDateTime::fromMSecsSinceEpoch(start, Qt::UTC);
    // The end itself belongs to the next day, so the query stops one millisecond before it.
    query.endTime = QDateTime::fromMSecsSinceEpoch(end - 1, Qt::UTC);
    const QuantOrderPageFetch fetch = quantTradeHistoryPages(client);
    try {
        auto reading = HttpUtil::runWithSilentErrors(
            [stillCurrent, fetch, query] { return readQuantOrderHistoryPages(stillCurrent, fetch, query); });
        QList<OrderItemDTO> history = co_await std::move(reading);
        if (stillCurrent()) {
            tradeHistory_ = std::move(history);
            // Saved only when a record really changed, so a plain reload does not write to the
            // store.
            if (enrichExecutions())
                co_await saveExecutions();
        }
    } catch (const std::exception &failure) {
        if (stillCurrent())
            historyError_ = exceptionText(failure);
    }
    // An outdated load leaves the flag alone: it belongs to the newer request, or accountChanged()
    // has cleared it.
    if (!stillCurrent())
        co_return;
    historyLoading_ = false;
    notify();
}

// The order is marked as pending before the request goes out, and the mark outlives an accepted
// request until accountChanged() sees the quantity fall. A clear refusal removes it. After any
// other failure the close may still have happened, so the mark stays and blocks a second request.
QCoro::Task<void> QuantMonitorPositions::closePosition(OrderItemDTO position, Decimal quantity)
{
    const QString orderId = orderIdOf(position);
    const QList<OrderItemDTO> held = positions();
    const auto found = std::find_if(held.cbegin(), held.cend(), [&orderId](const OrderItemDTO &item) {
        return item.orderId && item.orderId->text() == orderId;
    });
    // Checked against the position held now, as the caller's copy may be out of date. With 5 held,
    // 5 is a full close and passes, while 0 or 5.1 throws.
    if (disposed_ || !accounts_.ready() || orderId.isEmpty() || found == held.cend() || !found->qty ||
        quantity.sign() <= 0 || quantity > found->qty->decimal())
        throw StateError(QStringLiteral("平仓数量必须大于 0 且不能超过当前持仓"));
    if (closing(*found->orderId))
        throw StateError(QStringLiteral("平仓请求已提交，等待成交确认"));
    const std::shared_ptr<ApiProvider> client = accounts_.api();
    if (!client)
        throw StateError(QStringLiteral("未连接交易账户"));
    const AliveToken::Watch alive = alive_.watch();
    // Read before the wait, so later notes still name the account the request was sent from.
    const QString label = accounts_.selectedLabel().value_or(QString());
    const QString ticker = position.ticker.value_or(QStringLiteral("—"));
    const QString subject = label + QStringLiteral(" · ") + ticker + QStringLiteral(" · ") + orderId;
    // Stores the whole quantity held before the close, not the amount to close, because
    // verification looks for a drop below it.
    pendingCloses_.insert(orderId, PendingClose{found->coinType ? found->coinType->wire() : -1, found->qty->decimal()});
    action(QStringLiteral("提交平仓"), subject + QStringLiteral(" · 数量 ") + quantity.toString());
    OrderCloseDTO close;
    close.orderId = position.orderId;
    close.qty = Quantity(quantity);
    bool rejected = false;
    std::exception_ptr failed;
    try {
        auto sending = client->orderCloseOrder(close, true);
        const ApiBaseResponseModel<bool> answer = co_await std::move(sending);
        if (alive.expired() || disposed_)
            co_return;
        // Acceptance needs both code 0 and a true result. The exception lands in the catch below,
        // where the flag already marks it as a refusal.
        if (answer.code != 0 || answer.data != true) {
            rejected = true;
            pendingCloses_.remove(orderId);
            const QString message = answer.msg.trimmed().isEmpty() ? QStringLiteral("交易服务未接受平仓请求。") : answer.msg;
            throw StateError(message);
        }
        action(QStringLiteral("平仓请求已接受"), subject);
        auto reloading = refresh();
        auto wallet = accounts_.refreshWallet();
        co_await std::move(reloading);
        co_await std::move(wallet);
    } catch (const std::exception &error) {
        if (alive.expired() || disposed_)
            co_return;
        if (!rejected && apiBusinessRejection(error)) {
            rejected = true;
            pendingCloses_.remove(orderId);
        }
        action(rejected ? QStringLiteral("平仓请求被拒绝") : QStringLiteral("平仓结果待核验"),
               subject + QStringLiteral(" · ") + exceptionText(error), true);
        // The outcome is unknown, so the orders are read again to let accountChanged() settle the
        // mark.
        if (!rejected)
            startDetached(refresh(), QStringLiteral("positions reload after an open close"));
        failed = std::current_exception();
    }
    if (failed)
        std::rethrow_exception(failed);
}

void QuantMonitorPositions::action(const QString &title, const QString &text, bool error)
{
    if (disposed_)
        return;
    // Only the latest note is kept, so listeners are told at once, before another can replace it.
    lastAction_ = QuantMonitorOrderAction{++actionSeq_, title, text, error};
    notify();
}

QCoro::Task<void> QuantMonitorPositions::bindExecutionModel(QString projectId)
{
    projectId_ = std::move(projectId);
    co_await restoreExecutions();
}

QCoro::Task<void> QuantMonitorPositions::restoreExecutions()
{
    std::optional<QuantModelOrderScope> next;
    const std::optional<QString> wallet = accounts_.walletNumber();
    if (accounts_.ready() && wallet && !wallet->isEmpty() && projectId_)
        next = QuantModelOrderScope{*wallet, *accounts_.coin(), *projectId_};
    // With an unchanged scope no new load starts, even after a failed one; the call just joins the
    // operation already there.
    if (keyOf(next) != keyOf(scope_)) {
        const qint64 generation = ++restoreGeneration_;
        scope_ = next;
        executions_.clear();
        executionsError_.reset();
        // A failed read blocks writing for its own scope only, so a new scope starts out writable.
        executionsWritable_ = true;
        notify();
        if (next)
            restoring_.emplace(loadExecutions(*next, generation));
        else
            restoring_.reset();
    }
    if (!restoring_)
        co_return;
    // A copy, since restoring_ may be replaced or reset during the wait.
    const SharedOperation<void> restoring = *restoring_;
    co_await restoring.join();
}

QCoro::Task<void> QuantMonitorPositions::loadExecutions(QuantModelOrderScope scope, qint64 generation)
{
    const AliveToken::Watch alive = alive_.watch();
    const auto stillCurrent = [this, alive, generation] {
        return !alive.expired() && !disposed_ && restoreGeneration_ == generation;
    };
    try {
        auto loading = store_.load(scope);
        const QList<JsonObject> stored = co_await std::move(loading);
        if (!stillCurrent())
            co_return;
        // Decoded into a local list first: fromJson() throws on a malformed record, and
        // executions_ must not be left with half of the stored ones.
        QList<QuantMonitorOrder> records;
        for (const JsonObject &json : stored)
            records.append(QuantMonitorOrder::fromJson(json));
        executions_.append(records);
        // History and records can arrive in either order. This handles a history that came first;
        // refreshHistory() handles the other case.
        if (enrichExecutions()) {
            co_await saveExecutions();
            if (!stillCurrent())
                co_return;
        }
        notify();
    } catch (const std::exception &failure) {
        if (!stillCurrent())
            co_return;
        // Records that could not be read must not be overwritten, so saveExecutions() does nothing
        // until the scope changes.
        executionsWritable_ = false;
        executionsError_ = QStringLiteral("模型订单本地读取失败：") + exceptionText(failure);
        notify();
    }
}

// Replaces the item of a closed record with the matching close from the history and tells the
// caller whether a save is due. Records completed earlier take their close again too, so it is not
// given to another record. The confirmed time and execution key stay as they were.
bool QuantMonitorPositions::enrichExecutions()
{
    QuantMonitorCloseCandidates candidates(tradeHistory_);
    bool changed = false;
    for (QuantMonitorOrder &record : executions_) {
        if (record.state != QuantMonitorOrderState::closed)
            continue;
        const OrderItemDTO *trade = candidates.take(record);
        if (trade && record.item.toJson() != trade->toJson()) {
            record.item = *trade;
            changed = true;
        }
    }
    return changed;
}

// A failure is kept in executionsError_ and not thrown; recordExecution() turns it into an
// exception for its caller.
QCoro::Task<void> QuantMonitorPositions::saveExecutions()
{
    if (!scope_ || !executionsWritable_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const qint64 generation = restoreGeneration_;
    try {
        auto saving = store_.save(*scope_, recordsJson(executions_));
        co_await std::move(saving);
        if (!alive.expired() && restoreGeneration_ == generation)
            executionsError_.reset();
    } catch (const std::exception &failure) {
        if (alive.expired() || disposed_ || restoreGeneration_ != generation)
            co_return;
        executionsError_ = QStringLiteral("模型订单本地保存失败：") + exceptionText(failure);
        notify();
    }
}

QCoro::Task<void> QuantMonitorPositions::recordExecution(OrderItemDTO item, std::optional<Quantity> closedQuantity,
                                                         QString executionKey)
{
    // Noted before the wait and compared after it, so that an execution is not filed under another
    // account or project.
    const std::optional<QString> wallet = accounts_.walletNumber();
    const std::optional<QByteArray> scopeKey = keyOf(scope_);
    const std::optional<QString> project = projectId_;
    const std::optional<qint64> coin = accounts_.coin();
    const AliveToken::Watch alive = alive_.watch();
    // Stored records must be in place first, or the check for a known key would miss them and the
    // save would write a list without them.
    if (restoring_) {
        const SharedOperation<void> restoring = *restoring_;
        co_await restoring.join();
    }
    if (alive.expired() || disposed_ || !accounts_.ready() || accounts_.walletNumber() != wallet ||
        accounts_.coin() != coin || projectId_ != project || keyOf(scope_) != scopeKey || !ofCoin(item, coinCode()))
        throw StateError(QStringLiteral("成交归档的账户或模型已变化"));
    // Recording a key twice adds nothing but still saves, so a repeat after a failed save writes
    // the record again.
    const bool known = std::any_of(executions_.cbegin(), executions_.cend(), [&executionKey](const QuantMonitorOrder &record) {
        return record.executionKey == executionKey;
    });
    if (!known) {
        QuantMonitorOrder record{std::move(item), QuantMonitorOrderState::holding, Clock::current().nowMs(),
                                 executionKey};
        // A close starts with its quantity, which matching compares, and without prices, profit or
        // close time. Those come from the history once enrichExecutions() finds the trade; until
        // then confirmedAt serves as its time.
        if (closedQuantity) {
            record.state = QuantMonitorOrderState::closed;
            record.item.closeQty = *closedQuantity;
            record.item.gmtClose.reset();
            record.item.price.reset();
            record.item.closePrice.reset();
            record.item.profit.reset();
        }
        executions_.append(std::move(record));
        enrichExecutions();
        notify();
    }
    co_await saveExecutions();
    if (alive.expired())
        co_return;
    // Reports a failed save or an earlier failed load. The record stays in memory in both cases.
    if (executionsError_)
        throw StateError(*executionsError_);
}

// Can be called more than once, as the destructor calls it too. The flag and the raised generation
// make coroutines still waiting drop their results.
void QuantMonitorPositions::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++accountGeneration_;
    following_.cancel();
    historyTimer_ = Timer();
    midnightTimer_ = Timer();
    events_.cancel();
    listeners_.close();
    floats_.close();
}

} // namespace tavrin
