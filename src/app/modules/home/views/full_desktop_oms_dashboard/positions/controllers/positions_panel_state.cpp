/*
 * Keeps the positions panel's rows, counts, wallet and live figures in step with the chosen tab,
 * market and coin. start() subscribes to the services and the event bus and then loads; the loaded
 * rows decide which quotes are subscribed and which pushed prices and profits are taken in. A load
 * copies the tab and market before it suspends and compares them with the members when it resumes,
 * because the trader may have moved on meanwhile. Views follow revision_, and rowInputs() gathers
 * what one row needs from the rows, the live maps and the selection.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_today_range.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <QDateTime>

#include <algorithm>
#include <exception>

namespace tavrin {

namespace {

using Tabs = PositionsPanelTabs;

const QString loadFailed = QStringLiteral("数据加载失败");


} // namespace

PositionsPanelState::PositionsPanelState(PositionsPanelServices services, PositionPrompts prompts)
    : services_(std::move(services)),
      selectedTab_(Tabs::positions),
      marketChoice_(Tabs::allMarkets),
      quoteOwner_(marketDataOwnerKey(QStringLiteral("full-positions-"))),
      actions_(*this, std::move(prompts))
{
    // The quote code uses the registry without a null check, so a missing one is replaced by the
    // shared instance here.
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
    revision_.set(0);
}

PositionsPanelState::~PositionsPanelState()
{
    dispose();
}

void PositionsPanelState::start()
{
    // A second call, or a call after dispose(), does nothing, so no subscription is made twice.
    if (started_ || !mounted())
        return;
    started_ = true;
    if (services_.coinType)
        coinWorker_ = services_.coinType->subscribe([this](CoinType) { reloadAll(); });
    // The push itself is not stored: fundsBalance() reads the newest value from the service, so a
    // repaint is enough, and only while the funds tab has a wallet to show.
    if (services_.walletFloat)
        floatWatcher_ = services_.walletFloat->subscribe([this](const auto &) {
            if (selectedTab_ == Tabs::funds && fundsWallet_)
                repaintFigures();
        });
    if (services_.marketMenu)
        menuWatcher_ = services_.marketMenu->subscribe([this](const QStringList &) { scheduleMarketFallback(); });
    EventBus &bus = eventBus();
    // Reloads the selected tab only; the counts of the other tabs stay as last stored.
    refreshSubscription_ = bus.subscribe<OrderRefreshEvent>(
        [this](const OrderRefreshEvent &) { startDetached(loadTab(), QStringLiteral("positions reload")); });
    quoteListener_.start();
    profitSubscription_ = bus.subscribe<ProfitFloatEvent>([this](const ProfitFloatEvent &event) { onProfitFloat(event.data); });
    // A position closed or reduced from another face (the trade page, the
    // ticket) shows as it now is here too, not as it was.
    closeSubscription_ = bus.subscribe<OrderCloseSuccessEvent>([this](const OrderCloseSuccessEvent &event) {
        // False from the row actions means the rows have to be fetched again.
        if (!actions_.onCloseSuccess(event.data))
            startDetached(loadTab(), QStringLiteral("positions reload"));
    });
    reducedSubscription_ = bus.subscribe<OrderReducedSuccessEvent>([this](const OrderReducedSuccessEvent &event) {
        if (!actions_.onReducedSuccess(event.data))
            startDetached(loadTab(), QStringLiteral("positions reload"));
    });
    timeoutSubscription_ = bus.subscribe<OrderCreateTimeoutEvent>(
        [this](const OrderCreateTimeoutEvent &event) { actions_.onCloseTimeout(event.reason); });
    // Comes last, with the listeners in place, so that an event arriving during the first load is
    // not missed.
    reloadAll();
}

void PositionsPanelState::dispose()
{
    // The destructor calls this again after an explicit dispose(); the ended token makes that
    // second call do nothing.
    if (!mounted())
        return;
    coinWorker_.cancel();
    floatWatcher_.cancel();
    menuWatcher_.cancel();
    refreshSubscription_.cancel();
    quoteListener_.stop();
    quoteRepaint_.cancel();
    fallbackTimer_.cancel();
    // Needs quoteMarkets_ as the last sync left it, to know which channels this owner still holds.
    unregisterQuotes();
    profitSubscription_.cancel();
    closeSubscription_.cancel();
    reducedSubscription_.cancel();
    timeoutSubscription_.cancel();
    actions_.dispose();
    // Suspended loads watch this token. When they resume they find it expired and return before
    // they read a member.
    alive_.end();
}

void PositionsPanelState::reloadAll()
{
    // The two loads run side by side and use separate serials, so neither makes the other stale.
    startDetached(loadTab(), QStringLiteral("positions load"));
    startDetached(refreshOrderTabTotals(), QStringLiteral("positions tab counts"));
}

void PositionsPanelState::repaint()
{
    // Set before revision_ moves, because listeners read the flag while they are being told.
    figuresOnly_ = false;
    revision_ = revision_() + 1;
}

void PositionsPanelState::repaintFigures()
{
    // True only while the new revision is being told; outside that span a reader sees false.
    figuresOnly_ = true;
    revision_ = revision_() + 1;
    figuresOnly_ = false;
}

CoinType PositionsPanelState::selectedCoin() const
{
    return services_.coinType ? services_.coinType->value() : CoinType::usdt;
}

void PositionsPanelState::selectTab(const QString &tab)
{
    if (tab == selectedTab_ || !Tabs::all().contains(tab))
        return;
    selectedTab_ = tab;
    repaint();
    startDetached(loadTab(), QStringLiteral("positions tab load"));
}

void PositionsPanelState::selectMarket(const QString &market)
{
    if (market == marketChoice_)
        return;
    // The label is stored unchecked. If the menu does not offer it, shownMarket() answers "全部" and
    // selectedMarketType() answers none.
    marketChoice_ = market;
    repaint();
    reloadAll();
}

QList<std::pair<QString, MarketTypeEnum>> PositionsPanelState::availableMarkets() const
{
    QList<std::pair<QString, MarketTypeEnum>> markets;
    const QStringList menu = services_.marketMenu ? services_.marketMenu->value() : QStringList();
    for (const QString &menuName : menu) {
        const QString lower = menuName.toLower();
        for (const MarketTypeEnum member : enumMembers<MarketTypeEnum>()) {
            // Menu names are matched in lower case, so two entries that differ only in case reach
            // the same member and the second is skipped. A name without a matching member adds
            // nothing.
            const bool listed = std::any_of(markets.cbegin(), markets.cend(),
                                            [&](const auto &market) { return market.second == member; });
            if (name(member) == lower && !listed)
                markets.append({label(member).toString(), member});
        }
    }
    return markets;
}

QStringList PositionsPanelState::marketLabels() const
{
    QStringList labels{Tabs::allMarkets};
    for (const auto &market : availableMarkets())
        labels.append(market.first);
    return labels;
}

QString PositionsPanelState::shownMarket() const
{
    return marketLabels().contains(marketChoice_) ? marketChoice_ : Tabs::allMarkets;
}

std::optional<qint64> PositionsPanelState::selectedMarketType() const
{
    if (marketChoice_ == Tabs::allMarkets)
        return std::nullopt;
    for (const auto &[marketLabel, market] : availableMarkets()) {
        if (marketLabel == marketChoice_)
            return value(market);
    }
    // A choice the menu has dropped filters nothing, just like "全部", until the fallback resets it.
    return std::nullopt;
}

void PositionsPanelState::scheduleMarketFallback()
{
    fallbackTimer_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] {
        const QString shown = shownMarket();
        // Judged when the timer runs, not when the menu changed: a market that is back by then
        // keeps its place and causes no reload.
        if (!mounted() || marketChoice_ == shown)
            return;
        marketChoice_ = shown;
        repaint();
        reloadAll();
    });
}

std::optional<WalletBalance> PositionsPanelState::fundsBalance() const
{
    if (!fundsWallet_)
        return std::nullopt;
    std::shared_ptr<const WsProfitFloatResponse> pushed = services_.walletFloat ? services_.walletFloat->value() : nullptr;
    if (!pushed)
        pushed = std::make_shared<const WsProfitFloatResponse>(walletFloatOf(*fundsWallet_));
    // The wallet is copied, so the balance stays usable after a later load resets fundsWallet_.
    return WalletBalance(std::make_shared<const WalletDetailVO>(*fundsWallet_), std::move(pushed), selectedCoin());
}

QString PositionsPanelState::tabCaption(const QString &tab) const
{
    // A stored count wins over rowsTotal_. With 7 stored, the caption keeps " (7)" while a reload
    // has rowsTotal_ at 0; a stored 0 shows no suffix.
    const qint64 count = tabTotals_.contains(tab) ? tabTotals_.value(tab) : (tab == selectedTab_ ? rowsTotal_ : 0);
    const QString caption = fullDesktopText(tab);
    return count >= 1 ? caption + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')') : caption;
}

OrderQueryDTO PositionsPanelState::query(std::optional<qint64> marketType, std::optional<qint64> orderType) const
{
    OrderQueryDTO query;
    query.marketType = wireEnumOf<MarketTypeEnum>(marketType);
    query.orderType = wireEnumOf<OrderTypeEnum>(orderType);
    // The coin is part of each query, which is why a change of coin reloads both the tab and the
    // counts.
    query.coinType = coinTypeEnum(selectedCoin());
    return query;
}

// The task starts at once and runs in the caller up to its first wait, so the old rows are gone
// and the loading state is told before the request is sent. After the wait, the answer is applied
// only if the view it was asked for still stands. On failure the rows stay empty and loadError_ is
// set.
QCoro::Task<> PositionsPanelState::loadTab()
{
    const AliveToken::Watch alive = alive_.watch();
    const quint64 serial = ++loadSerial_;
    const QString tab = selectedTab_;
    const QString market = marketChoice_;
    const std::optional<qint64> marketType = selectedMarketType();
    // A tab without live prices gives up its quotes before the answer comes. Between the two
    // holding tabs the old subscriptions stay until the new rows are known.
    if (!Tabs::isHolding(tab))
        syncPositionQuoteSubscriptions({});
    isLoading_ = true;
    loadError_.reset();
    rowsTotal_ = 0;
    if (tab == Tabs::funds)
        fundsWallet_.reset();
    else
        orderRows_.clear();
    repaint();
    // Evaluated only while the panel lives.
    const auto sameView = [&] { return !alive.expired() && tab == selectedTab_ && market == marketChoice_; };
    // The serial separates loads of the same tab and market: if load 5 starts while load 4 waits,
    // the rows from 4 are dropped even though the tab and market still match.
    const auto current = [&] { return sameView() && serial == loadSerial_; };
    try {
        if (tab == Tabs::funds) {
            auto request = services_.spotWallet();
            ApiBaseResponseModel<WalletDetailVO> answer = co_await std::move(request);
            // The funds answer is judged by tab and market only.
            if (!sameView())
                co_return;
            // Must come before the move below, which leaves answer.data without its contents.
            if (services_.storeWallet)
                services_.storeWallet(answer.data);
            fundsWallet_ = std::move(answer.data);
            isLoading_ = false;
            repaint();
            co_return;
        }
        OrderQueryDTO filter = query(marketType, std::nullopt);
        // Read once, before the request, so the window sent and the window applied to the answer
        // are the same even if midnight passes in between.
        const PositionsTodayRange today = PositionsTodayRange::around(Clock::current().nowMs());
        // The holding tabs use the same call and differ only in order type; the fills tabs send
        // none.
        if (tab == Tabs::positions)
            filter.orderType = OrderTypeEnum::marketing;
        else if (tab == Tabs::openOrders)
            filter.orderType = OrderTypeEnum::limit;
        if (tab == Tabs::todayFills) {
            filter.startTime = QDateTime::fromMSecsSinceEpoch(today.startMs);
            filter.endTime = QDateTime::fromMSecsSinceEpoch(today.endMs);
        }
        const PositionsPanelServices::OrderPage page{1, pageSize, filter};
        auto request = Tabs::isFills(tab) ? services_.tradeHistory(page) : services_.holdingOrders(page);
        PositionsPanelServices::OrderList answer = co_await std::move(request);
        if (!current())
            co_return;
        QList<OrderItemDTO> kept;
        for (OrderItemDTO &row : answer.data.items) {
            // With a market chosen, a row that names no market is dropped too.
            if (marketType && (!row.marketType || row.marketType->wire() != *marketType))
                continue;
            if (tab == Tabs::todayFills && !today.containsFill(row))
                continue;
            kept.append(std::move(row));
        }
        if (tab == Tabs::positions) {
            // Drops pushed profits of orders that are no longer held. Those of the remaining rows
            // survive the reload, so they need not wait for the next push to show a live figure.
            QSet<OrderId> ids;
            for (const OrderItemDTO &row : kept)
                ids.insert(row.orderId.value_or(OrderId()));
            liveProfits_.removeIf([&](const auto &entry) { return !ids.contains(entry.key()); });
        }
        // Copied, not moved, because the quote sync below reads kept again; QList shares its data,
        // so the copy is cheap.
        orderRows_ = kept;
        // This is the server's total, not the number of rows kept: with 250 matches the single
        // page holds at most 100 rows, yet the caption says 250.
        rowsTotal_ = answer.data.total;
        tabTotals_.insert(tab, answer.data.total);
        isLoading_ = false;
        repaint();
        // Follows the assignment of orderRows_, since takeQuote() accepts only quotes that match a
        // row there.
        syncPositionQuoteSubscriptions(Tabs::isHolding(tab) ? kept : QList<OrderItemDTO>());
    } catch (const std::exception &) {
        // A late failure must not put its error over the state of a newer load, nor touch a
        // disposed panel.
        if (current()) {
            isLoading_ = false;
            loadError_ = loadFailed;
            repaint();
        }
    }
}

// Fetches the counts of the two holding tabs, so that both captions can show one whichever tab is
// selected.
QCoro::Task<> PositionsPanelState::refreshOrderTabTotals()
{
    const AliveToken::Watch alive = alive_.watch();
    const quint64 serial = ++totalsSerial_;
    const QString market = marketChoice_;
    const std::optional<qint64> marketType = selectedMarketType();
    const CoinType coin = selectedCoin();
    // Both requests are on their way before either is awaited.
    auto positionsRequest = services_.holdingOrders({1, 1, query(marketType, 0)});
    auto pendingRequest = services_.holdingOrders({1, 1, query(marketType, 1)});
    std::optional<qint64> positions;
    std::optional<qint64> pending;
    // Each wait has its own try, so a failure of the first still lets the second finish. The
    // failed one leaves its optional empty.
    try {
        positions = (co_await std::move(positionsRequest)).data.total;
    } catch (const std::exception &) {
    }
    try {
        pending = (co_await std::move(pendingRequest)).data.total;
    } catch (const std::exception &) {
    }
    // The counts are stored as a pair or not at all. The market and coin are compared because both
    // requests were built from them, and the token is tested before any member is read.
    if (!positions || !pending || alive.expired() || serial != totalsSerial_ || market != marketChoice_ || coin != selectedCoin())
        co_return;
    tabTotals_.insert(Tabs::positions, *positions);
    tabTotals_.insert(Tabs::openOrders, *pending);
    repaint();
}

std::optional<MarketType> PositionsPanelState::positionMarketType(qint64 marketTypeValue)
{
    for (const MarketType member : enumMembers<MarketType>()) {
        const std::optional<MarketTypeEnum> market = enumEntry(member).marketTypeEnum;
        if (market && value(*market) == marketTypeValue)
            return member;
    }
    return std::nullopt;
}

// takeQuote() writes under this key, and the price lookup and the pruning read it, so they must
// agree on the format. The channel keeps equal tickers of different markets apart.
QString PositionsPanelState::positionQuoteKey(MarketType channel, const QString &ticker)
{
    return value(channel).toString() + QLatin1Char(':') + ticker;
}

void PositionsPanelState::syncPositionQuoteSubscriptions(const QList<OrderItemDTO> &rows)
{
    std::vector<std::pair<MarketType, QStringList>> grouped;
    QSet<QString> keys;
    // Gathers one ticker list per channel, without duplicates. Rows with tickers A, A and B on one
    // channel give one group {A, B} and two keys; a row without a ticker or a known channel is
    // passed over.
    for (const OrderItemDTO &row : rows) {
        const QString ticker = row.ticker.value_or(QString());
        const std::optional<MarketType> channel = row.marketType ? positionMarketType(row.marketType->wire()) : std::nullopt;
        if (ticker.isEmpty() || !channel)
            continue;
        auto group = std::find_if(grouped.begin(), grouped.end(), [&](const auto &entry) { return entry.first == *channel; });
        if (group == grouped.end())
            group = grouped.insert(grouped.end(), {*channel, {}});
        if (!group->second.contains(ticker))
            group->second.append(ticker);
        keys.insert(positionQuoteKey(*channel, ticker));
    }
    // Prices of tickers still on screen are kept, so their rows do not go blank until the next
    // quote.
    livePrices_.removeIf([&](const auto &entry) { return !keys.contains(entry.key()); });
    // Compares the previous channels with the new groups, so it must run before quoteMarkets_ is
    // cleared. Only channels left without a row are unregistered; the others are registered below
    // with their whole list.
    for (const MarketType channel : quoteMarkets_) {
        if (std::none_of(grouped.cbegin(), grouped.cend(), [&](const auto &entry) { return entry.first == channel; }))
            services_.registry->unregister(quoteOwner_, channel);
    }
    quoteMarkets_.clear();
    for (const auto &[channel, tickers] : grouped) {
        quoteMarkets_.push_back(channel);
        services_.registry->registerTickers(quoteOwner_, channel, tickers);
    }
    // Called once, after the registry holds the final set, and not after each channel.
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

void PositionsPanelState::unregisterQuotes()
{
    for (const MarketType channel : quoteMarkets_)
        services_.registry->unregister(quoteOwner_, channel);
    quoteMarkets_.clear();
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

// Stores the price and returns whether a row uses it. It asks for no repaint itself:
// quoteListener_ has its own callbacks for that, which go through quoteRepaint_.
bool PositionsPanelState::takeQuote(const MarketQuoteItem &quote)
{
    if (!Tabs::isHolding(selectedTab_))
        return false;
    const std::optional<MarketType> channel = positionMarketType(quote.marketType.wire());
    if (!channel)
        return false;
    const bool shown = std::any_of(orderRows_.cbegin(), orderRows_.cend(), [&](const OrderItemDTO &row) {
        return row.marketType && row.marketType->wire() == quote.marketType && row.ticker == quote.ticker;
    });
    // A quote for a ticker without a row is refused, which keeps livePrices_ from growing with
    // tickers the panel does not show.
    if (!shown)
        return false;
    livePrices_.insert(positionQuoteKey(*channel, quote.ticker), quote.ask);
    return true;
}

void PositionsPanelState::onProfitFloat(const WsProfitFloatResponse &profit)
{
    if (profit.orderId.isEmpty())
        return;
    const bool shown = std::any_of(orderRows_.cbegin(), orderRows_.cend(),
                                   [&](const OrderItemDTO &row) { return row.orderId == profit.orderId; });
    if (!shown)
        return;
    // Stored even when no repaint follows here: the quote repaint already waiting, or a later one,
    // reads it through rowInputs().
    liveProfits_.insert(profit.orderId, profit.profitFloat);
    // The server pushes a tick's profits one order at a time, after its
    // quotes: those already on their way to the next frame show them too.
    if (mounted() && selectedTab_ == Tabs::positions && !quoteRepaint_.waitsForFrame())
        repaintFigures();
}

std::optional<Decimal> PositionsPanelState::currentPositionPrice(const OrderItemDTO &row) const
{
    if (!Tabs::isHolding(selectedTab_) || !row.ticker || row.ticker->isEmpty() || !row.marketType)
        return std::nullopt;
    const std::optional<MarketType> channel = positionMarketType(row.marketType->wire());
    if (!channel)
        return std::nullopt;
    const auto found = livePrices_.constFind(positionQuoteKey(*channel, *row.ticker));
    // None until the first quote for this key has been taken in.
    return found == livePrices_.constEnd() ? std::nullopt : std::optional<Decimal>(*found);
}

bool PositionsPanelState::marginColumn() const
{
    if (selectedTab_ != Tabs::positions)
        return false;
    // One row with an amount, even zero, brings the column in for the whole tab; the wallet type
    // matters only when no row has one.
    const bool anyMargin = std::any_of(orderRows_.cbegin(), orderRows_.cend(),
                                       [](const OrderItemDTO &row) { return row.marginAmount.has_value(); });
    return anyMargin || (services_.walletType && services_.walletType() == WalletTypeEnum::margin);
}

PositionRowInputs PositionsPanelState::rowInputs(qsizetype index) const
{
    PositionRowInputs inputs;
    inputs.order = orderRows_.at(index);
    const OrderId id = inputs.order.orderId.value_or(OrderId());
    inputs.history = Tabs::isFills(selectedTab_);
    inputs.position = selectedTab_ == Tabs::positions;
    inputs.openOrder = selectedTab_ == Tabs::openOrders;
    // Pushed profits can be stored for rows of other tabs too, but only a position shows them.
    if (inputs.position && liveProfits_.contains(id))
        inputs.liveProfit = liveProfits_.value(id);
    inputs.livePrice = currentPositionPrice(inputs.order);
    inputs.marginColumn = marginColumn();
    // The first test matters: two empty optionals compare equal, so without it a row lacking an id
    // would look selected whenever nothing is.
    inputs.selected = selectedOrderId_ && inputs.order.orderId == selectedOrderId_;
    inputs.busy = busyOrderIds_.contains(id);
    return inputs;
}

void PositionsPanelState::toggleDetails(qsizetype index)
{
    if (selectedTab_ != Tabs::openOrders || index < 0 || index >= orderRows_.size())
        return;
    const std::optional<OrderId> &orderId = orderRows_.at(index).orderId;
    // With order 5 open, a click on 5 closes it and a click on 6 moves the strip there. A row
    // without an id opens nothing and closes whatever is open.
    selectedOrderId_ = selectedOrderId_ == orderId ? std::nullopt : orderId;
    repaint();
}

} // namespace tavrin
