/*
 * Keeps the trade page's holding, limit and completed orders in one observable map per market tab,
 * and runs the actions on them. loadHolding fetches the rows and spreads them over the tabs; bus
 * events then remove, reduce or reprice rows of the selected tab. Closing an order has two halves,
 * the request's answer and a later event or timeout with the outcome, joined by
 * awaitingCloseResult_ and pendingCloseOrderId_. A coroutine resumed after a request tests its
 * alive watch before it changes members, since onClose may have run meanwhile.
 */
#include "app/modules/trade/holding/controllers/holding_list_logic.h"

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/data/model/trade/order_row_coin.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/services/page/page_service.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"
#include "app/utils/function_util/show_error_tip_toast.h"

#include <QSet>

namespace tavrin {

namespace {

// The key names the tab in the saved order, in the order maps and in the badge counts; the market
// is what requests and price frames go by.
struct Tab {
    QString key;
    MarketType market;
};

// The order of this table is the tab order for a user who has saved none, and the order in which
// cleanedOrder appends missing tabs.
const QList<Tab> &tabs()
{
    static const QList<Tab> table{{QStringLiteral("Stock"), MarketType::stock},
                                  {QStringLiteral("Forex"), MarketType::forex},
                                  {QStringLiteral("Spot"), MarketType::spot},
                                  {QStringLiteral("Crypto"), MarketType::crypto},
                                  {QStringLiteral("Indices"), MarketType::indices}};
    return table;
}

// The tab of an order's market name ("forex"), or "" for ETF, fund and
// unknown markets.
QString tabOfMarket(const QString &market)
{
    for (const Tab &tab : tabs()) {
        if (value(tab.market) == market)
            return tab.key;
    }
    return {};
}

// Known keys once each, in the given order, then the keys it lacks.
QStringList cleanedOrder(const QStringList &stored)
{
    // A stored order of Crypto, Bond, Crypto, Stock becomes Crypto, Stock, Forex, Spot, Indices:
    // the unknown key and the repeat go, and the three missing tabs follow in table order.
    QStringList keys;
    for (const QString &key : stored) {
        if (HoldingListLogic::marketOfTab(key) && !keys.contains(key))
            keys << key;
    }
    for (const QString &key : HoldingListLogic::tabKeys()) {
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

QString orderPriceText(const Decimal &price, const std::optional<qint64> &precision)
{
    return precision ? decimalFixedText(price, int(*precision)) : price.toString();
}

// Parsed from text, so the step is a decimal 0.01 and not the nearest binary fraction.
const Decimal &cent()
{
    static const Decimal value = Decimal::parse(QByteArrayView("0.01"));
    return value;
}

} // namespace

// Turns a server order into a row of the list. Most fields the server leaves out become empty or
// default values, so the row can be shown without testing each one; the precision and the follow
// fields are passed on as they came.
HoldingItemResponse holdingItemOf(const OrderItemDTO &item)
{
    HoldingItemResponse row;
    row.id = item.orderId.value_or(OrderId());
    // A market code without a known member leaves the market name empty. tabOfMarket then finds no
    // tab for it, and loadHolding drops the row.
    if (const std::optional<MarketTypeEnum> market = memberOf(item.marketType))
        row.market = name(*market).toString();
    row.ticker = item.ticker.value_or(QString());
    row.isBuy = holds(item.orderSide, OrderSideEnum::buy);
    row.isUsd = holds(item.coinType, CoinTypeEnum::usd);
    row.price = item.price.value_or(Price());
    row.quantity = item.qty.value_or(Quantity());
    // Total, margin, profit and fee are all read in this one coin, which follows from isUsd, so
    // isUsd has to be set above.
    const Coin coin = orderRowCoin(row.isUsd);
    row.amount = orderRowAmount(item.totalAmount, coin);
    if (item.gmtOpen)
        row.time = QDateTime::fromMSecsSinceEpoch(*item.gmtOpen).toLocalTime();
    row.icon = item.tickerLogo.value_or(QString());
    row.fullName = item.tickerName.value_or(QString());
    row.marginRatio = item.marginRate ? item.marginRate->truncatedToInt64().value_or(0) : 0;
    row.margin = orderRowAmount(item.marginAmount, coin);
    row.stopLoss = item.stopLose.value_or(Price());
    row.takeProfit = item.stopProfit.value_or(Price());
    row.profit = orderRowAmount(item.profit, coin);
    row.fee = orderRowAmount(item.fee, coin);
    row.interestRatio = item.interestRate.value_or(Decimal());
    row.hasFollow = item.hasFollow;
    row.followNickname = item.followNickname;
    row.followAvatar = item.followAvatar;
    row.pricePrecision = item.pricePrecision;
    return row;
}

// Completed orders carry no badge, so their count is 0, as is that of a tab for which no count was
// stored.
int OrderBadgeCounts::countFor(const QString &key, TradeOrderStatus status) const
{
    switch (status) {
    case TradeOrderStatus::holding:
        return holdingCounts.value(key, 0);
    case TradeOrderStatus::limit:
        return limitCounts.value(key, 0);
    case TradeOrderStatus::completed:
        break;
    }
    return 0;
}

const QStringList &HoldingListLogic::tabKeys()
{
    static const QStringList keys = [] {
        QStringList all;
        for (const Tab &tab : tabs())
            all << tab.key;
        return all;
    }();
    return keys;
}

// Also serves as the test for a known key in cleanedOrder. The match is exact, so "stock" in lower
// case gives nothing while "Stock" gives its market.
std::optional<MarketType> HoldingListLogic::marketOfTab(const QString &key)
{
    for (const Tab &tab : tabs()) {
        if (tab.key == key)
            return tab.market;
    }
    return std::nullopt;
}

HoldingListLogic::HoldingListLogic() : HoldingListLogic(Options{}) {}

// The base reads options before options_ takes them over; resultDialog_ reads options_ because
// options has been moved from by then, which needs options_ declared ahead of it. The services are
// looked up here once and may be null, so each use tests its pointer, and they should be
// registered before this object is made.
HoldingListLogic::HoldingListLogic(Options options)
    : MarketSubscriptionLifecycleMixin(options.registry, options.sync),
      options_(std::move(options)),
      api_(DependencyContainer::instance().tryFind<ApiProvider>()),
      wallet_(DependencyContainer::instance().tryFind<WalletService>()),
      users_(DependencyContainer::instance().tryFind<UserInfoService>()),
      pages_(DependencyContainer::instance().tryFind<PageService>()),
      resultDialog_(options_.presenter)
{
    for (const Tab &tab : tabs())
        orders_[tab.key] = std::make_unique<Observable<HoldingOrderMap>>();
}

HoldingListLogic::~HoldingListLogic() = default;

// One object is registered under its own type and under both feed types, so whoever asks for a
// feed shares the state of this list. A later call finds the first object and registers nothing.
std::shared_ptr<HoldingListLogic> HoldingListLogic::obtain(DependencyContainer &container)
{
    if (auto found = container.tryFind<HoldingListLogic>())
        return found;
    auto logic = container.put(std::make_shared<HoldingListLogic>());
    container.put<HoldingListFeed>(logic);
    container.put<HoldingPositionsFeed>(logic);
    return logic;
}

// Takes away all three registrations that obtain makes, the feeds before the object itself. One
// left behind would keep handing out the old list.
void HoldingListLogic::forget(DependencyContainer &container)
{
    container.remove<HoldingPositionsFeed>({}, true);
    container.remove<HoldingListFeed>({}, true);
    container.remove<HoldingListLogic>({}, true);
}

void HoldingListLogic::onInit()
{
    MarketSubscriptionLifecycleMixin::onInit();
    if (users_) {
        QStringList stored;
        if (const std::optional<JsonValue> saved = users_->getOne<JsonValue>(UserStoreKey::tradeOrderBy)) {
            for (const JsonValue &key : saved->toArray())
                if (key.isString())
                    stored << key.asString();
        }
        // An empty savedOrder_ means that the user has no order of their own; rebuildKeys then
        // falls back to the table's order.
        if (!stored.isEmpty())
            savedOrder_ = cleanedOrder(stored);
    }
    rebuildKeys();
    if (pages_) {
        // A changed menu can bring in tabs whose orders were not counted yet, so the badges are
        // asked for again after the keys are rebuilt.
        menuWatch_ = pages_->marketMenu().subscribe([this](const QStringList &) {
            rebuildKeys();
            startDetached(refreshOrderBadgeCounts(), QStringLiteral("the order badges after a market menu change"));
        });
    }
    // Subscribed whatever the first load gives, so a failed load still
    // follows the account's orders.
    EventBus &bus = eventBus();
    eventSubscriptions_.push_back(bus.subscribe<ProfitFloatEvent>([this](const ProfitFloatEvent &event) {
        takeProfitFloat(event.data.orderId, event.data.profitFloat.amount());
    }));
    eventSubscriptions_.push_back(bus.subscribe<OrderRefreshEvent>([this](const OrderRefreshEvent &) {
        refreshTimer_ = Clock::current().singleShot(refreshDelay, [this] {
            startDetached(reloadAfterRefresh(), QStringLiteral("the order list after an order refresh"));
        });
    }));
    eventSubscriptions_.push_back(bus.subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
        takeFrame(event.data.marketType.wire(), event.data.ticker, NowPrice{event.data.ask, event.data.bid});
    }));
    eventSubscriptions_.push_back(bus.subscribe<MarketQuoteDepthEvent>([this](const MarketQuoteDepthEvent &event) {
        // A side without levels has no price: the frame says nothing.
        if (event.data.asks.isEmpty() || event.data.bids.isEmpty())
            return;
        takeFrame(event.data.marketType.wire(), event.data.ticker,
                  NowPrice{event.data.asks.first().price, event.data.bids.first().price});
    }));
    // The running load was built for the old coin and getHolding would return at once during it,
    // so the wish is noted and loadHolding starts again when it ends.
    eventSubscriptions_.push_back(bus.subscribe<ChangeCoinTypeEvent>([this](const ChangeCoinTypeEvent &) {
        if (isLoading_())
            reloadWanted_ = true;
        else
            getHolding();
    }));
    eventSubscriptions_.push_back(bus.subscribe<OrderCloseSuccessEvent>([this](const OrderCloseSuccessEvent &event) {
        orderClosed(event.data.orderId.value_or(OrderId()));
    }));
    // Removes the row as orderClosed does, but leaves a close that is waiting for its outcome
    // alone.
    eventSubscriptions_.push_back(
        bus.subscribe<OrderFocusCloseSuccessEvent>([this](const OrderFocusCloseSuccessEvent &event) {
            const QString id = event.data.orderId.value_or(QString());
            Observable<HoldingOrderMap> &orders = currentOrders();
            if (!id.isEmpty() && orders().contains(id)) {
                HoldingOrderMap next = orders();
                next.remove(id);
                orders = std::move(next);
            }
            clearFloat();
        }));
    eventSubscriptions_.push_back(bus.subscribe<OrderReducedSuccessEvent>([this](const OrderReducedSuccessEvent &event) {
        orderReduced(event.data.orderId.value_or(OrderId()), event.data.qty);
    }));
    startDetached(loadHolding(), QStringLiteral("the order list's first load"));
}

// Ending alive_ comes first: a coroutine that resumes later finds its watch expired and leaves the
// members as they are. The dialog, both timers and the subscriptions follow, so no event or
// timeout starts new work here.
void HoldingListLogic::onClose()
{
    alive_.end();
    resultDialog_.close();
    closeWatchdog_.cancel();
    refreshTimer_.cancel();
    menuWatch_ = {};
    MarketSubscriptionLifecycleMixin::onClose();
    eventSubscriptions_.clear();
}

QStringList HoldingListLogic::marketMapKeys() const { return marketKeys_(); }

// Keeps the tabs the menu offers, in the user's order. The menu holds lower-case names: with
// "forex" and "stock" in it and no saved order, the keys are Stock, Forex. Without a page service
// there are none. The total badge sums over these keys, so it is updated after them.
void HoldingListLogic::rebuildKeys()
{
    const QStringList menu = pages_ ? pages_->marketMenu()() : QStringList();
    QStringList keys;
    for (const QString &key : savedOrder_.isEmpty() ? tabKeys() : savedOrder_) {
        if (menu.contains(key.toLower()))
            keys << key;
    }
    marketKeys_ = keys;
    updateTotalBadge();
}

// tabIndex_ can outlive the keys it was chosen from, so it is clamped: index 4 with two keys gives
// the second. With no keys the full table stands in, and the list read from is not empty.
QString HoldingListLogic::selectedMarketKey() const
{
    const QStringList keys = marketKeys_();
    const QStringList &from = keys.isEmpty() ? tabKeys() : keys;
    return from.at(std::clamp<qsizetype>(tabIndex_(), 0, from.size() - 1));
}

MarketType HoldingListLogic::selectedMarketType() const
{
    return marketOfTab(selectedMarketKey()).value_or(MarketType::stock);
}

// Makes a missing map on demand. The observable lives on the heap, so a reference to it stays good
// while other tabs are added.
Observable<HoldingOrderMap> &HoldingListLogic::ordersOf(const QString &key)
{
    auto &slot = orders_[key];
    if (!slot)
        slot = std::make_unique<Observable<HoldingOrderMap>>();
    return *slot;
}

const Observable<HoldingOrderMap> &HoldingListLogic::getOrderList(const QString &tabKey) { return ordersOf(tabKey); }

Observable<HoldingOrderMap> &HoldingListLogic::currentOrders() { return ordersOf(selectedMarketKey()); }

int HoldingListLogic::statusBadgeCount(TradeOrderStatus status) const
{
    return badges_().countFor(selectedMarketKey(), status);
}

int HoldingListLogic::marketBadgeCount(const QString &key) const { return badges_().activeCountFor(key); }

bool HoldingListLogic::isLimitOnlyMarketBadge(const QString &key) const
{
    return badges_().countFor(key, TradeOrderStatus::holding) == 0
           && badges_().countFor(key, TradeOrderStatus::limit) > 0;
}

// Reads both marketKeys_ and badges_, so it has to run after either changes. Counts of tabs that
// are not shown do not go into the total.
void HoldingListLogic::updateTotalBadge()
{
    int total = 0;
    for (const QString &key : marketKeys_())
        total += marketBadgeCount(key);
    totalBadge_ = total;
}

qint64 HoldingListLogic::activeCoinTypeValue() const
{
    const CoinType coin = wallet_ ? wallet_->coinType()() : CoinType::usdt;
    return qint64(value(coinTypeEnum(coin)));
}

bool HoldingListLogic::hasDepth() const { return pages_ && pages_->checkMarketHasDepth(selectedMarketType()); }

// visibility finds the tab through tabIndex_, so the index is set before it registers the tickers.
void HoldingListLogic::changeTab(int index)
{
    pauseMarketSubscriptions();
    tabIndex_ = index;
    visibility();
}

// Picks the first shown tab whose market, or the base type of whose market, has this wire key. An
// unknown key leaves the selection as it is, and the tab already selected is not set up again.
void HoldingListLogic::selectMarketByValue(const QString &marketKey)
{
    if (marketKey.isEmpty())
        return;
    const QStringList keys = marketKeys_();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Can be dereferenced, because rebuildKeys takes its keys only from the table or from a
        // cleaned order.
        const MarketType market = *marketOfTab(keys.at(i));
        const std::optional<MarketType> parent = baseType(market);
        if (wireKey(market) == marketKey || (parent && wireKey(*parent) == marketKey)) {
            if (i != tabIndex_())
                changeTab(int(i));
            return;
        }
    }
}

// The keys are stored as given and cleaned only for use here; onInit cleans them again when it
// reads them back.
void HoldingListLogic::changeTradeOrderBy(const QStringList &keys)
{
    savedOrder_ = cleanedOrder(keys);
    if (users_) {
        JsonArray stored;
        for (const QString &key : keys)
            stored.append(key);
        users_->updateOne(UserStoreKey::tradeOrderBy, stored);
    }
    rebuildKeys();
    startDetached(refreshOrderBadgeCounts(), QStringLiteral("the order badges after a new tab order"));
}

// An index outside 0 to 2 goes to the nearest end. During a load the new status waits for it to
// finish, as the running query was made for the old one.
void HoldingListLogic::changeOrderStatus(int index)
{
    orderStatus_ = TradeOrderStatus(std::clamp(index, 0, 2));
    if (isLoading_())
        reloadWanted_ = true;
    else
        getHolding();
}

void HoldingListLogic::getHolding() { startDetached(loadHolding(), QStringLiteral("the order list")); }

// One request without a market covers all tabs, and its rows are then sorted into them by market.
// Only the first page of pageSize rows is asked for. A call during a load returns without effect;
// callers who need a fresh one set reloadWanted_.
QCoro::Task<void> HoldingListLogic::loadHolding()
{
    if (isLoading_())
        co_return;
    isLoading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    OrderQueryDTO query;
    query.orderType = orderStatus_() == TradeOrderStatus::limit ? OrderTypeEnum::limit : OrderTypeEnum::marketing;
    query.coinType = WireEnum<CoinTypeEnum>(activeCoinTypeValue());
    const PageQuery<OrderQueryDTO> body{1, pageSize, query};
    const bool completed = orderStatus_() == TradeOrderStatus::completed;
    // Emptied before the request, so rows of the former status or coin are not shown under the new
    // one while it runs.
    for (const Tab &tab : tabs())
        ordersOf(tab.key) = HoldingOrderMap();
    QList<OrderItemDTO> items;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<PageResultTotal<OrderItemDTO>>> asked =
            completed ? api_->orderGetTradeHistory(body) : api_->orderGetHoldingOrders(body);
        items = (co_await std::move(asked)).data.items;
    } catch (...) {
        // isLoading_ falls before getHolding, which would otherwise return at once. The noted
        // reload starts even after a failure, and the error still goes on to the caller.
        if (!alive.expired()) {
            isLoading_ = false;
            if (std::exchange(reloadWanted_, false))
                getHolding();
        }
        throw;
    }
    if (alive.expired())
        co_return;
    std::map<QString, HoldingOrderMap> collected;
    for (const OrderItemDTO &item : std::as_const(items)) {
        HoldingItemResponse row = holdingItemOf(item);
        const QString key = tabOfMarket(row.market);
        if (key.isEmpty())
            continue;
        // The id is copied out before the row is moved into the map.
        const QString id = row.id.text();
        collected[key].insert(id, HoldingItemWithFrame{std::move(row)});
    }
    // Goes over the table and not over collected, so a tab without rows is set too, to an empty
    // map.
    for (const Tab &tab : tabs())
        ordersOf(tab.key) = collected[tab.key];
    if (items.isEmpty())
        eventBus().fire(ProfitFloatEvent(WsProfitFloatResponse{}));
    // Comes after the maps are filled, because it subscribes to the tickers found in them.
    visibility();
    startDetached(refreshOrderBadgeCounts(), QStringLiteral("the order badges"));
    isLoading_ = false;
    if (std::exchange(reloadWanted_, false))
        getHolding();
}

QCoro::Task<void> HoldingListLogic::reloadAfterRefresh()
{
    // A failed reload is the request layer's to report.
    try {
        co_await loadHolding();
    } catch (...) {
    }
}

// Counts the holding and limit orders of each shown tab. Each query asks for a page of one row, as
// only the total is read. The counts replace the old ones together at the end, and a failed
// request leaves the old ones standing.
QCoro::Task<void> HoldingListLogic::refreshOrderBadgeCounts()
{
    const QStringList keys = marketKeys_();
    // Raised before the early return below, so an older refresh still waiting for answers cannot
    // write its counts over the cleared badges.
    const quint64 generation = ++badgeGeneration_;
    const AliveToken::Watch alive = alive_.watch();
    if (keys.isEmpty() || !api_) {
        badges_ = OrderBadgeCounts{};
        updateTotalBadge();
        co_return;
    }
    const qint64 coin = activeCoinTypeValue();
    using Answer = QCoro::Task<ApiBaseResponseModel<PageResultTotal<OrderItemDTO>>>;
    std::vector<Answer> asked;
    // Pushes two requests per tab, holding orders first and limit orders second. The loop that
    // reads the answers relies on this order.
    for (const QString &key : keys) {
        for (const OrderTypeEnum orderType : {OrderTypeEnum::marketing, OrderTypeEnum::limit}) {
            OrderQueryDTO query;
            query.marketType = *marketTypeEnum(*marketOfTab(key));
            query.orderType = orderType;
            query.coinType = WireEnum<CoinTypeEnum>(coin);
            asked.push_back(api_->orderGetHoldingOrders(PageQuery<OrderQueryDTO>{1, 1, query}));
        }
    }
    OrderBadgeCounts counts;
    bool failed = false;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        try {
            const qint64 total = (co_await std::move(asked[i])).data.total;
            // With Stock and Forex, requests 0 and 1 belong to Stock, 2 and 3 to Forex. Request 3
            // gives key 3 / 2 = 1, Forex, and being odd goes to the limit counts.
            const QString &key = keys.at(qsizetype(i / 2));
            (i % 2 == 0 ? counts.holdingCounts : counts.limitCounts)[key] = int(std::clamp<qint64>(total, 0, INT_MAX));
        } catch (...) {
            // Every request is awaited, so none completes on a gone task.
            failed = true;
        }
    }
    // Only the newest refresh may write: two overlapping ones can finish in either order, and the
    // older may have counted another coin or other tabs.
    if (failed || alive.expired() || generation != badgeGeneration_)
        co_return;
    badges_ = counts;
    updateTotalBadge();
}

// Registers the tickers of the selected tab's rows, for the depth market as well where the page
// has one, and only then syncs, so that one sync covers both. To be called whenever the tab or its
// set of rows is new.
void HoldingListLogic::visibility()
{
    const MarketType market = selectedMarketType();
    QStringList tickers;
    for (const HoldingItemWithFrame &row : currentOrders()())
        tickers << row.item.ticker;
    registerSubscription(market, tickers);
    if (hasDepth()) {
        if (const std::optional<MarketType> depth = depthType(market))
            registerSubscription(*depth, tickers);
    }
    syncSubscriptions();
}

void HoldingListLogic::pauseMarketSubscriptions() { syncSubscriptions(); }

void HoldingListLogic::resumeMarketSubscriptions() { visibility(); }

// Only the selected tab is repriced; a frame for another market, or for a tab without rows, ends
// here. A buy is valued at the bid and a sell at the ask, the prices at which each would close:
// with bid 10.5 and ask 10.7, a buy shows 10.5.
void HoldingListLogic::takeFrame(qint64 marketType, const QString &ticker, const NowPrice &price)
{
    const std::optional<MarketTypeEnum> code = marketTypeEnum(selectedMarketType());
    Observable<HoldingOrderMap> &orders = currentOrders();
    if (!code || qint64(value(*code)) != marketType || orders().isEmpty())
        return;
    // This is the price for the open close or modify view. It is kept even when no row changes its
    // own live price.
    if (ticker == selectedTicker_)
        selectedNowPrice_ = price;
    reprice([&](HoldingOrderMap &map, QList<qsizetype> &moved) {
        for (qsizetype i = 0; i < map.size(); ++i) {
            HoldingItemWithFrame &row = map.rowAt(i);
            if (row.item.ticker != ticker)
                continue;
            const Decimal &now = row.item.isBuy ? price.bid : price.ask;
            // Rows that already have this price are not reported as moved, so a repeated quote
            // causes no update.
            if (row.livePrice != now) {
                row.livePrice = now;
                moved << i;
            }
        }
    });
}

void HoldingListLogic::takeProfitFloat(const OrderId &orderId, const Decimal &profit)
{
    if (orderId.isEmpty())
        return;
    reprice([&](HoldingOrderMap &map, QList<qsizetype> &moved) {
        // The order may lie in another tab or be gone, in which case nothing moves. A row without
        // a floating profit yet takes even a zero, since an empty value does not equal it.
        const qsizetype at = map.indexOf(orderId.text());
        if (at < 0 || map.rowAt(at).floatingProfit == profit)
            return;
        map.rowAt(at).floatingProfit = profit;
        moved << at;
    });
}

// change alters rows in place and lists the indexes it touched. With none listed modify is told
// that nothing changed. Otherwise repriced_ names the tab and rows, and repricing_ stays up until
// modify returns, so code run inside modify can tell a price change from a new set of rows.
void HoldingListLogic::reprice(const std::function<void(HoldingOrderMap &, QList<qsizetype> &)> &change)
{
    // A frame reaches a hundred rows a thousand times a second: the rows
    // change where they are, without copying and comparing the map.
    const QString key = selectedMarketKey();
    QList<qsizetype> moved;
    ordersOf(key).modify([&](HoldingOrderMap &map) {
        change(map, moved);
        if (moved.isEmpty())
            return false;
        repriced_ = RepricedRows{key, std::move(moved)};
        repricing_ = true;
        return true;
    });
    repricing_ = false;
}

// The row goes whoever closed the order, but the result dialog is settled only when this is the
// order the user is waiting for.
void HoldingListLogic::orderClosed(const OrderId &orderId)
{
    Observable<HoldingOrderMap> &orders = currentOrders();
    if (!orderId.isEmpty() && orders().contains(orderId.text())) {
        HoldingOrderMap next = orders();
        next.remove(orderId.text());
        orders = std::move(next);
    }
    if (awaitingCloseResult_() && pendingCloseOrderId_ == orderId)
        closeSucceeded();
    clearFloat();
}

void HoldingListLogic::orderReduced(const OrderId &orderId, const std::optional<Decimal> &qty)
{
    // A partial close is reported as a reduction, so it settles the wait as well. This stands
    // before the return below, as the outcome counts even without a quantity or a row in this tab.
    if (awaitingCloseResult_() && pendingCloseOrderId_ == orderId)
        closeSucceeded();
    Observable<HoldingOrderMap> &orders = currentOrders();
    if (orderId.isEmpty() || !qty || !orders().contains(orderId.text()))
        return;
    // The frame carries the quantity taken off the order.
    HoldingOrderMap next = orders();
    HoldingItemResponse &order = next.find(orderId.text())->item;
    // Held at zero: 5 less 2 leaves 3, while 1 less 2 leaves 0 and not a negative quantity.
    order.quantity = std::max(Quantity(), order.quantity - Quantity(*qty));
    orders = std::move(next);
    clearFloat();
}

// Does nothing unless a close is waiting, so a late report after the outcome opens no failure
// dialog. The row stays in the list.
void HoldingListLogic::orderTimedOut(const std::optional<QString> &reason)
{
    if (!awaitingCloseResult_())
        return;
    awaitingCloseResult_ = false;
    watchdogArmed_ = false;
    pendingCloseOrderId_.reset();
    resultDialog_.showFailure(reason.value_or(keyText(QStringLiteral("marketPage_timeoutTip"))));
}

// The waiting state is cleared first, so a second event for the same order finds nothing to
// settle. The dialog shows the details cached at submission, because the row itself may already be
// gone.
void HoldingListLogic::closeSucceeded()
{
    awaitingCloseResult_ = false;
    watchdogArmed_ = false;
    closeWatchdog_.cancel();
    pendingCloseOrderId_.reset();
    collapseCurrent();
    std::optional<QString> logo;
    std::optional<QString> shortName;
    if (pages_) {
        if (const PageService::MakerInfo &maker = pages_->makerInfo()(); maker && maker->makerInfo) {
            logo = maker->makerInfo->logo;
            shortName = maker->makerInfo->shortName;
        }
    }
    resultDialog_.showSuccess(pendingCloseDetails_, logo, shortName, pendingCloseTicker_,
                              TradeResultSuccessOptions{.enableImageActions = true});
}

// Each tab has one callback, and a later call replaces it. An empty function is allowed;
// collapseCurrent passes over it.
void HoldingListLogic::setCollapseAll(const QString &tabKey, std::function<void()> collapse)
{
    collapseAll_[tabKey] = std::move(collapse);
}

void HoldingListLogic::collapseCurrent()
{
    const auto found = collapseAll_.find(selectedMarketKey());
    if (found != collapseAll_.end() && found->second)
        found->second();
}

void HoldingListLogic::clearFloat()
{
    if (wallet_)
        wallet_->clearFloatEvent();
}

void HoldingListLogic::toast(const QString &key)
{
    const QString message = keyText(key);
    if (options_.showToast)
        options_.showToast(message);
    else
        showErrorTipToast(message);
}

// Takes a picture of the order as it is submitted. Without a floating profit the order's own
// profit is used, and without a live price the open price stands as the close price. The sign of
// the profit picks the tone of its line.
void HoldingListLogic::cachePendingCloseResult(const HoldingItemWithFrame &row, const Decimal &quantity)
{
    const HoldingItemResponse &order = row.item;
    const Decimal profit = row.floatingProfit.value_or(order.profit.amount());
    const QString openPrice = orderPriceText(order.price.decimal(), order.pricePrecision);
    const QString closePrice = orderPriceText(row.livePrice.value_or(order.price.decimal()), order.pricePrecision);
    const auto tone = profit.sign() > 0   ? TradeResultDialogDetailTone::positive
                      : profit.sign() < 0 ? TradeResultDialogDetailTone::negative
                                          : TradeResultDialogDetailTone::normal;
    pendingCloseTicker_ = order.ticker;
    pendingCloseDetails_ = {
        {keyText(QStringLiteral("tradeOrder_historySearch_isBuy")),
         keyText(order.isBuy ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell"))},
        {keyText(QStringLiteral("tradeOrder_holdingList_qty")), quantity.toString()},
        {keyText(QStringLiteral("tradeOrder_holdingList_price")), openPrice},
        {keyText(QStringLiteral("noticeCenter_tpl_closeTradeSuccessful_p5")), closePrice},
        {keyText(QStringLiteral("tradeOrder_accountType")), name(order.isUsd ? CoinType::usd : CoinType::usdt)},
        {keyText(QStringLiteral("tradeOrder_profitLoss")), formatTransferCurrency(profit), tone},
    };
}

void HoldingListLogic::onShowCloseQuantify(const HoldingItemWithFrame &row)
{
    startDetached(showCloseQuantify(row), QStringLiteral("the close view"));
}

void HoldingListLogic::onShowModifyLimitOrder(const HoldingItemWithFrame &row)
{
    startDetached(showModifyLimitOrder(row), QStringLiteral("the modify view"));
}

// The row is taken by value, so the coroutine keeps its own copy while the view is open and the
// list changes beneath it.
QCoro::Task<void> HoldingListLogic::showCloseQuantify(HoldingItemWithFrame row)
{
    // While this is set, takeFrame keeps selectedNowPrice_ current for the view. Both are cleared
    // when the view is done, so the next one does not begin with another ticker's price.
    selectedTicker_ = row.item.ticker;
    selectedIsBuy_ = row.item.isBuy;
    const AliveToken::Watch alive = alive_.watch();
    if (const auto views = DependencyContainer::instance().tryFind<HoldingActionViews>()) {
        QCoro::Task<void> shown = views->showClose(row);
        co_await std::move(shown);
    }
    if (alive.expired())
        co_return;
    selectedTicker_.clear();
    selectedNowPrice_ = std::nullopt;
}

QCoro::Task<void> HoldingListLogic::showModifyLimitOrder(HoldingItemWithFrame row)
{
    selectedTicker_ = row.item.ticker;
    selectedIsBuy_ = row.item.isBuy;
    const AliveToken::Watch alive = alive_.watch();
    if (const auto views = DependencyContainer::instance().tryFind<HoldingActionViews>()) {
        QCoro::Task<void> shown = views->showModify(row, orderStatus_() == TradeOrderStatus::limit);
        co_await std::move(shown);
    }
    if (alive.expired())
        co_return;
    selectedTicker_.clear();
    selectedNowPrice_ = std::nullopt;
}

// True means that the server took the request, not that the order is closed; the outcome comes
// through orderClosed, orderReduced or orderTimedOut. One close runs at a time, and another call
// returns false until the outcome is known.
QCoro::Task<bool> HoldingListLogic::onCloseOrder(HoldingItemWithFrame row, Decimal quantity)
{
    if (isSubmitting_() || awaitingCloseResult_())
        co_return false;
    // All of this is set before the request, since the outcome event can arrive while the answer
    // is still awaited and has to find the order id and the cached details.
    isSubmitting_ = true;
    awaitingCloseResult_ = true;
    watchdogArmed_ = true;
    pendingCloseOrderId_ = row.item.id;
    cachePendingCloseResult(row, quantity);
    resultDialog_.showLoading();
    const AliveToken::Watch alive = alive_.watch();
    bool accepted = false;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        OrderCloseDTO body;
        body.orderId = row.item.id;
        body.qty = Quantity(quantity);
        QCoro::Task<ApiBaseResponseModel<bool>> asked = api_->orderCloseOrder(body);
        accepted = (co_await std::move(asked)).data;
    } catch (...) {
        accepted = false;
    }
    if (alive.expired())
        co_return false;
    isSubmitting_ = false;
    // The watchdog starts only with an accepted request, so closeTimeout measures the wait for the
    // outcome and not the request itself.
    if (accepted) {
        // The outcome may have come before the answer.
        if (awaitingCloseResult_()) {
            closeWatchdog_ = Clock::current().singleShot(closeTimeout, [this] {
                if (watchdogArmed_)
                    orderTimedOut(std::nullopt);
            });
        }
        clearFloat();
        co_return true;
    }
    // A refusal and an exception both end here: the wait is dropped, so a new attempt can be made
    // at once.
    awaitingCloseResult_ = false;
    watchdogArmed_ = false;
    pendingCloseOrderId_.reset();
    resultDialog_.showFailure(keyText(QStringLiteral("errorTip_closeFail")));
    co_return false;
}

// Unlike a close, the answer itself is the outcome, so nothing waits for an event. An exception
// frees isSubmitting_ and goes on to the caller.
QCoro::Task<void> HoldingListLogic::onCancelLimitOrder(HoldingItemWithFrame row)
{
    if (isSubmitting_())
        co_return;
    isSubmitting_ = true;
    const AliveToken::Watch alive = alive_.watch();
    bool cancelled = false;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        OrderLimitCancelDTO body;
        body.orderId = row.item.id;
        QCoro::Task<ApiBaseResponseModel<bool>> asked = api_->orderCancelOrder(body);
        cancelled = (co_await std::move(asked)).data;
    } catch (...) {
        if (!alive.expired())
            isSubmitting_ = false;
        throw;
    }
    if (alive.expired())
        co_return;
    isSubmitting_ = false;
    // A refused cancel (the order has filled meanwhile) keeps the order.
    if (!cancelled) {
        toast(QStringLiteral("common_operationFailed"));
        co_return;
    }
    toast(QStringLiteral("Success"));
    Observable<HoldingOrderMap> &orders = currentOrders();
    HoldingOrderMap next = orders();
    next.remove(row.item.id.text());
    orders = std::move(next);
    startDetached(refreshOrderBadgeCounts(), QStringLiteral("the order badges after a cancel"));
    eventBus().fire(WsWalletUpdateEvent{});
    collapseCurrent();
}

// Text that does not parse gives false, and so does a refused or failed request. Values equal to
// the present ones give true without a request. The price counts only for limit orders.
QCoro::Task<bool> HoldingListLogic::onSetLimitOrder(HoldingItemWithFrame row, QString price, QString stopLoss,
                                                    QString takeProfit)
{
    const std::optional<Price> newTakeProfit = Price::tryParse(takeProfit);
    const std::optional<Price> newStopLoss = Price::tryParse(stopLoss);
    const bool isLimit = orderStatus_() == TradeOrderStatus::limit;
    const std::optional<Price> newPrice = isLimit ? Price::tryParse(price) : std::nullopt;
    if (!newTakeProfit || !newStopLoss || (isLimit && !newPrice))
        co_return false;
    // Refers to the coroutine's own copy of the row, so it stays good after the await even if the
    // list has replaced its rows.
    const HoldingItemResponse &order = row.item;
    if (*newTakeProfit == order.takeProfit && *newStopLoss == order.stopLoss
        && (!isLimit || price == order.price.toString()))
        co_return true;
    if (isSubmitting_())
        co_return false;
    isSubmitting_ = true;
    const AliveToken::Watch alive = alive_.watch();
    bool accepted = false;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        OrderUpdateDTO body;
        body.orderId = OrderId(order.id);
        if (newPrice)
            body.price = *newPrice;
        body.stopLose = *newStopLoss;
        body.stopProfit = *newTakeProfit;
        QCoro::Task<ApiBaseResponseModel<bool>> asked = api_->orderModifyStopProfitLoss(body);
        accepted = (co_await std::move(asked)).data;
    } catch (...) {
        accepted = false;
    }
    if (alive.expired())
        co_return false;
    isSubmitting_ = false;
    if (!accepted)
        co_return false;
    Observable<HoldingOrderMap> &orders = currentOrders();
    // The order may have left the list during the request, so it is looked up again. Only the
    // edited fields are written, which keeps a live price that came in meanwhile.
    if (orders().contains(order.id.text())) {
        HoldingOrderMap next = orders();
        HoldingItemResponse &listed = next.find(order.id.text())->item;
        listed.stopLoss = *newStopLoss;
        listed.takeProfit = *newTakeProfit;
        if (newPrice)
            listed.price = *newPrice;
        orders = std::move(next);
    }
    toast(QStringLiteral("Success"));
    co_return true;
}

Decimal HoldingListLogic::currentPrice() const
{
    // Filled by takeFrame while a close or modify view is open and emptied when the view is done.
    const std::optional<NowPrice> &now = selectedNowPrice_();
    if (!now)
        return {};
    return selectedIsBuy_ ? now->ask : now->bid;
}

QString HoldingListLogic::maxAmount() const { return (currentPrice() - cent()).toString(); }

QString HoldingListLogic::minAmount() const { return (currentPrice() + cent()).toString(); }

} // namespace tavrin
