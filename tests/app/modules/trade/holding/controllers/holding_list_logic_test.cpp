/*
 * Drives HoldingListLogic through a shared fixture: canned answers go in by request path, market
 * and order events go in through the event bus, and the tests read back the order maps, badges,
 * dialog, toasts and sent request bodies. The first answers, the saved tab order and the menu have
 * to be in place before start(), because registering the logic already begins its first load. Time
 * comes from a clock moved by hand, so a timeout or an open view ends when a test advances it.
 * Fired events wait in a queue, so drain() or settle() has to run before their effect is checked.
 */
#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/utils/format/key_text.h"
#include "app/utils/json/json_writer.h"
#include "app/services/user/user_info_service.h"
#include "app/modules/trade/controllers/trade_logic_fixture.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

// The paths serve as keys twice: answers are registered under them, and bodiesOf looks up the sent
// request bodies by them.
const QString holdingPath = QStringLiteral("/app-api/v1/order/get-holding-orders");
const QString historyPath = QStringLiteral("/app-api/v1/order/trade-history");
const QString closePath = QStringLiteral("/app-api/v1/order/close-order");
const QString cancelPath = QStringLiteral("/app-api/v1/order/cancel-order");
const QString modifyPath = QStringLiteral("/app-api/v1/order/modify-stop-profit-loss");

// One order item of the market code; "buy" or "sell".
QByteArray order(const char *id, int market, const char *ticker, bool buy = true, const char *extra = "")
{
    // The extra text lands just before the closing brace, so it has to bring its own leading
    // comma. One arg call fills every placeholder in a single pass, so a percent sign inside an id
    // or ticker is not replaced again. Amounts are quoted strings, as the decimals are to be read
    // exactly.
    return QStringLiteral(R"({"orderId":"%1","marketType":%2,"ticker":"%3","orderSide":%4,"coinType":100,)"
                          R"("qty":"10","price":"1.2345","profit":"4.5","gmtOpen":1700000000000,"marginRate":"100")"
                          R"(%5})")
        .arg(QLatin1String(id), QString::number(market), QLatin1String(ticker), QString::number(buy ? 1 : 0),
             QLatin1String(extra))
        .toUtf8();
}

QByteArray page(const QByteArrayList &items, qint64 total = -1)
{
    // A negative total stands for "as many as there are items". A badge count passes its own total
    // with an empty item list, and a total of 0 is kept as 0.
    return TradeLogicFixture::TradeLogicFixture::envelope(R"({"total":)" + QByteArray::number(total < 0 ? items.size() : total)
                                       + R"(,"items":[)" + items.join(',') + "]}");
}

// A missing, null or non-integer field gives -1, which matches none of the codes and sizes the
// tests use, so comparing an absent field fails instead of passing by accident.
qint64 intOf(const JsonValue &value) { return value.isInteger() ? value.asNumber().toInt64().value_or(-1) : -1; }

QStringList idsOf(const HoldingOrderMap &orders)
{
    // Ids come out in the map's own iteration order, so comparing the lists checks the order of
    // the rows as well as their presence.
    QStringList ids;
    for (const HoldingItemWithFrame &row : orders)
        ids << row.item.id.text();
    return ids;
}

// Builds a quote with both sides set; the tests expect a buy order to take the bid and a sell
// order the ask.
MarketQuoteItem quote(qint64 market, const char *ticker, const char *ask, const char *bid)
{
    MarketQuoteItem item;
    item.marketType = WireEnum<MarketTypeEnum>(market);
    item.ticker = QString::fromLatin1(ticker);
    item.ask = Decimal::parse(QByteArrayView(ask));
    item.bid = Decimal::parse(QByteArrayView(bid));
    return item;
}

QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromLatin1(item);
    return list;
}

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

// An order's float frame, its amount in no coin named as the frame gives it.
WsProfitFloatResponse orderFloat(const char *orderId, const char *profit)
{
    return WsProfitFloatResponse{.orderId = OrderId(QString::fromLatin1(orderId)),
                                 .profitFloat = Money(dec(profit), Coin())};
}

// Views that stay open until the clock has moved an hour on.
class OpenViews final : public HoldingActionViews {
public:
    // The delay runs on the current clock, which the test moves itself. The task therefore stays
    // suspended until the test advances an hour, and no real time passes.
    QCoro::Task<void> showClose(const HoldingItemWithFrame &) override { co_await Clock::current().delay(std::chrono::hours(1)); }
    QCoro::Task<void> showModify(const HoldingItemWithFrame &, bool) override
    {
        co_await Clock::current().delay(std::chrono::hours(1));
    }
};

class HoldingListLogicTest : public TradeLogicFixture {
protected:
    // Registered as the pages do (which starts it and its first load).
    std::shared_ptr<HoldingListLogic> start()
    {
        // The callbacks write into the fixture's members: sync counts its calls and showToast
        // collects the messages, which the modify and cancel tests compare.
        auto logic = std::make_shared<HoldingListLogic>(HoldingListLogic::Options{
            .registry = &registry,
            .sync = [this] { ++syncs; },
            .presenter = presenter,
            .showToast = [this](QString message) { toasts << message; }});
        // The test goes on with the pointer that put returns, so it works on the registered logic.
        logic = DependencyContainer::instance().put(logic);
        logic->handleVisibilityChanged(true);
        // settle is a void function because ASSERT_TRUE needs one. A failed wait there leaves
        // settle alone, and start still returns the logic.
        settle(*logic);
        return logic;
    }
    void settle(HoldingListLogic &logic)
    {
        // Each poll also runs what is due on the manual clock; without that, work waiting on the
        // clock would not move on. Both conditions are needed: a load may have ended while its
        // events are still queued.
        ASSERT_TRUE(waitUntil([&] {
            clock.runPending();
            return !logic.isLoading()() && eventBus().pendingCount() == 0;
        }));
        drain();
    }
    void serveHoldings(QByteArrayList items)
    {
        // The items are captured by value, since the answer function is called long after
        // serveHoldings has returned.
        answerBy(holdingPath, [items](const JsonObject &body) {
            // The badge counts ask one item of one market and order type.
            const JsonObject query = body.value(u"query").toObject();
            // The page size tells the two kinds of request apart: a badge count asks for 1 item,
            // while the list load asks for 100.
            if (intOf(body.value(u"pageSize")) == 1) {
                qint64 count = 0;
                for (const QByteArray &item : items) {
                    const JsonObject parsed = Json::parse(QByteArrayView(item)).toObject();
                    // An item without an order type counts as a holding. For example, F1 from
                    // order() is counted for market 0 with type 0, while L1 with "orderType":1 is
                    // counted for its market with type 1.
                    const bool limit = parsed.value(u"orderType").isInteger() && intOf(parsed.value(u"orderType")) == 1;
                    // The query's type is reduced to limit or not limit in the same way, so an
                    // item is counted when its market and this flag both agree.
                    if (intOf(parsed.value(u"marketType")) == intOf(query.value(u"marketType"))
                        && limit == (intOf(query.value(u"orderType")) == 1))
                        ++count;
                }
                // Just the total is filled in; the item list stays empty although one item was
                // asked for.
                return page({}, count);
            }
            // The full list is not filtered by the query: a test that switches to the limit orders
            // gets the same items again.
            return page(items);
        });
    }
    const TradeResultDialogValue &dialogOf(HoldingListLogic &logic) { return logic.resultDialog().value().value(); }
};

// The coin code decides the coin of all three amounts. Code 0 gives USD, and 100, 101 and null
// give USDT.
TEST(HoldingItemOfTest, TheRowCountsItsAmountsInUsdOnlyForTheUsdCode)
{
    const struct {
        const char *coinType;
        bool isUsd;
        Coin coin;
    } cases[] = {
        {"0", true, Coin::usd()},
        {"100", false, Coin::usdt()},
        {"101", false, Coin::usdt()}, // as the row's flag says it: not USD
        {"null", false, Coin::usdt()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.coinType);
        // The code is spliced in without quotes, so the text "null" becomes a JSON null and the
        // others become numbers.
        const QByteArray json = QByteArray(R"({"coinType":)") + c.coinType + R"(,"fee":"0.25","profit":"-3"})";
        const HoldingItemResponse row = holdingItemOf(OrderItemDTO::fromJson(Json::parse(QByteArrayView(json)).toObject()));
        EXPECT_EQ(row.isUsd, c.isUsd);
        EXPECT_EQ(row.fee, Money(Decimal::parse(u"0.25"), c.coin));
        EXPECT_EQ(row.profit, Money(Decimal::fromInt64(-3), c.coin));
        // The JSON carries no amount, and the row still gets one: zero in the row's own coin, not
        // a zero without a coin.
        EXPECT_EQ(row.amount, Money(Decimal(), c.coin));
        EXPECT_NO_THROW(row.toJson());
    }
}

// The shown tabs come from two inputs, the user's saved order and the menu of allowed markets. The
// first tab of the result is the one selected.
TEST_F(HoldingListLogicTest, TabKeysFollowTheSavedOrderRestrictedToTheBrokersMarkets)
{
    serveHoldings({});
    struct Case {
        const char *what;
        std::initializer_list<const char *> saved;
        std::initializer_list<const char *> menu;
        std::initializer_list<const char *> keys;
    };
    // In the second case the saved Crypto and Stock stay in front and Forex, allowed but not
    // saved, is added behind them. In the first, the menu names indices before forex, yet Forex
    // comes first: the menu says what is allowed, not in which order. ETF is dropped even though
    // the menu lists it.
    const Case cases[] = {
        {"no saved order: the fixed order", {}, {"indices", "forex"}, {"Forex", "Indices"}},
        {"a saved order keeps its keys first and gains the allowed ones it lacks",
         {"Crypto", "Stock"}, {"stock", "forex", "crypto"}, {"Crypto", "Stock", "Forex"}},
        {"unknown keys and duplicates are dropped",
         {"Crypto", "ETF", "Crypto", "Bogus", "Stock"}, {"stock", "crypto", "etf"}, {"Crypto", "Stock"}},
        {"an empty menu shows no tab", {"Forex"}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        JsonArray saved;
        for (const char *key : c.saved)
            saved.append(QString::fromLatin1(key));
        // No saved order is written as a null value rather than as an empty array.
        if (c.saved.size() == 0)
            users->updateOne(UserStoreKey::tradeOrderBy, JsonValue());
        else
            users->updateOne(UserStoreKey::tradeOrderBy, saved);
        // The menu and the saved order are set before start(), so that the new logic finds them
        // when it begins.
        setMenu(texts(c.menu));
        auto logic = start();
        const QStringList keys = texts(c.keys);
        EXPECT_EQ(logic->marketMapKeys(), keys);
        // With no tab to show, the selected key is still "Stock", so the selection is not an empty
        // string.
        EXPECT_EQ(logic->selectedMarketKey(), keys.isEmpty() ? QStringLiteral("Stock") : keys.first());
        // Takes the logic out of the container, so the next case begins with a new one instead of
        // this case's tabs.
        HoldingListLogic::forget(DependencyContainer::instance());
    }
}

// Choosing an order for some tabs keeps the rest: Forex, Spot and Crypto follow the two chosen
// ones. What is stored is the user's choice of two, not the completed list of five.
TEST_F(HoldingListLogicTest, ANewTabOrderIsStoredAndFollowedAtOnce)
{
    serveHoldings({});
    auto logic = start();
    int heard = 0;
    // The subscription has to be held in a variable to stay alive. Subscribing itself is not a
    // notice, so the count of 1 belongs to the change.
    const Subscription watch = logic->tradeOrderBy().subscribe([&](const QStringList &) { ++heard; });
    logic->changeTradeOrderBy({QStringLiteral("Indices"), QStringLiteral("Stock")});
    EXPECT_EQ(logic->marketMapKeys(), texts({"Indices", "Stock", "Forex", "Spot", "Crypto"}));
    EXPECT_EQ(heard, 1);
    const std::optional<JsonValue> stored = users->getOne<JsonValue>(UserStoreKey::tradeOrderBy);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Json::compact(*stored), QByteArray(R"(["Indices","Stock"])"));
}

TEST_F(HoldingListLogicTest, ALoadSortsItemsIntoTheirTabsInAnswerOrderAndSkipsOtherMarkets)
{
    // Market code 3 goes to Stock and 0 to Forex. F1 appears twice, first as a buy and later as a
    // sell, to show which of the two is kept. N1 has no opening time.
    serveHoldings({order("S1", 3, "AAPL"), order("F1", 0, "EURUSD"), order("E1", 4, "SPY"), order("U1", 5, "FUND"),
                   order("X1", 9, "ODD"), order("F2", 0, "GBPUSD"), order("F1", 0, "EURUSD", false),
                   R"({"orderId":"N1","marketType":0,"ticker":"USDJPY","qty":"0.5"})"});
    auto logic = start();
    EXPECT_EQ(idsOf(logic->getOrderList(QStringLiteral("Stock"))()), texts({"S1"}));
    // A repeated id takes the later item in the earlier place.
    EXPECT_EQ(idsOf(logic->getOrderList(QStringLiteral("Forex"))()), texts({"F1", "F2", "N1"}));
    const HoldingOrderMap forex = logic->getOrderList(QStringLiteral("Forex"))();
    EXPECT_FALSE(forex.find(QStringLiteral("F1"))->item.isBuy);
    // No opening time: the row stays without one; the quantity stays exact.
    EXPECT_FALSE(forex.find(QStringLiteral("N1"))->item.time.isValid());
    EXPECT_EQ(forex.find(QStringLiteral("N1"))->item.quantity, dec("0.5"));
    // An unknown tab key gives an empty list, not a failure.
    EXPECT_TRUE(logic->getOrderList(QStringLiteral("Other"))().isEmpty());
    // The first request is the list load: it asks for 100 items, where a badge count would ask for
    // 1.
    const JsonObject body = bodiesOf(holdingPath).first();
    EXPECT_EQ(intOf(body.value(u"pageSize")), 100);
    EXPECT_EQ(intOf(body.value(u"query").toObject().value(u"orderType")), 0);
    EXPECT_EQ(intOf(body.value(u"query").toObject().value(u"coinType")), 100);
}

TEST_F(HoldingListLogicTest, AnEmptyAnswerFiresOneZeroFloatAndAStatusChangeDuringALoadLoadsAgain)
{
    serveHoldings({});
    answer(historyPath, page({order("C1", 0, "EURUSD")}));
    QList<WsProfitFloatResponse> floats;
    // Subscribed before start(), because the event is fired by the very first load. An empty
    // answer sends one zero profit without an order id, which tells listeners that nothing is
    // held.
    const Subscription heard = eventBus().subscribe<ProfitFloatEvent>(
        [&](const ProfitFloatEvent &event) { floats << event.data; });
    auto logic = start();
    ASSERT_EQ(floats.size(), 1);
    EXPECT_TRUE(floats.first().orderId.isEmpty());
    EXPECT_TRUE(floats.first().profitFloat.isZero());

    // Overlapping loads are one load; a status change during it loads after.
    QCoro::Task<void> running = logic->loadHolding();
    QCoro::Task<void> overlapping = logic->loadHolding();
    runTask(std::move(overlapping));
    // Status 2 reads from the history path. One request there and C1 in the Forex tab show that
    // the change made during the load was neither lost nor loaded twice.
    logic->changeOrderStatus(2);
    runTask(std::move(running));
    settle(*logic);
    EXPECT_EQ(bodiesOf(historyPath).size(), 1);
    EXPECT_EQ(idsOf(logic->getOrderList(QStringLiteral("Forex"))()), texts({"C1"}));
}

TEST_F(HoldingListLogicTest, BadgesCountPerMarketAndOnlyTheLatestRefreshWrites)
{
    serveHoldings({order("F1", 0, "EURUSD"), R"({"orderId":"L1","marketType":2,"orderType":1,"ticker":"BTC"})",
                   R"({"orderId":"L2","marketType":2,"orderType":1,"ticker":"ETH"})"});
    auto logic = start();
    // settle looks at the list load and the event queue but not at the badge requests, so the test
    // waits for the total itself: one Forex holding plus two Crypto limit orders make 3.
    ASSERT_TRUE(waitUntil([&] { return logic->totalOrderBadgeCount()() == 3; }));
    const OrderBadgeCounts counts = logic->orderBadgeCounts()();
    EXPECT_EQ(logic->marketBadgeCount(QStringLiteral("Forex")), 1);
    EXPECT_EQ(logic->marketBadgeCount(QStringLiteral("Crypto")), 2);
    // Crypto has two limit orders and no holding, so its badge is limit-only; Forex has a holding,
    // so its badge is not.
    EXPECT_TRUE(logic->isLimitOnlyMarketBadge(QStringLiteral("Crypto")));
    EXPECT_FALSE(logic->isLimitOnlyMarketBadge(QStringLiteral("Forex")));
    EXPECT_EQ(counts.countFor(QStringLiteral("Crypto"), TradeOrderStatus::completed), 0);
    EXPECT_EQ(logic->totalOrderBadgeCount()(), 3);
    EXPECT_EQ(logic->statusBadgeCount(TradeOrderStatus::holding), 0); // Stock is selected

    // The first of two refreshes is answered last: it writes nothing.
    serveHoldings({order("F1", 0, "EURUSD"), order("F2", 0, "GBPUSD")});
    // The answer changes from two Forex orders to one between the calls. Finishing the second task
    // before the first must leave the badge at 1, the count of the refresh that was started last.
    QCoro::Task<void> first = logic->refreshOrderBadgeCounts();
    serveHoldings({order("F1", 0, "EURUSD")});
    QCoro::Task<void> second = logic->refreshOrderBadgeCounts();
    runTask(std::move(second));
    runTask(std::move(first));
    EXPECT_EQ(logic->marketBadgeCount(QStringLiteral("Forex")), 1);
}

// A buy is closed by selling, so it is priced at the bid; a sell is closed by buying, so it is
// priced at the ask.
TEST_F(HoldingListLogicTest, FramesOfTheVisibleMarketPriceItsOrdersByTheirCloseSide)
{
    serveHoldings({order("B", 0, "EURUSD", true), order("S", 0, "EURUSD", false), order("G", 0, "GBPUSD")});
    auto logic = start();
    // Selection takes the market's lower-case value, while the tabs are keyed "Forex". Selecting
    // the tab is also what brings its tickers into the registry's subscriptions.
    logic->selectMarketByValue(QStringLiteral("forex"));
    ASSERT_EQ(logic->selectedMarketKey(), QStringLiteral("Forex"));
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).contains(QStringLiteral("EURUSD")));
    // The reference price is zero before the selected ticker's first frame.
    HoldingItemWithFrame buy = *logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("B"));
    // The views have to be registered before showCloseQuantify, which then stays suspended in them
    // and keeps the ticker selected.
    DependencyContainer::instance().put<HoldingActionViews>(std::make_shared<OpenViews>());
    QCoro::Task<void> view = logic->showCloseQuantify(buy);
    EXPECT_TRUE(logic->currentPrice().isZero());
    // The limits lie 0.01 to either side of the reference price. From 0 they are -0.01 and 0.01,
    // and once the price is 1.5 the upper one becomes 1.49.
    EXPECT_EQ(logic->maxAmount(), QStringLiteral("-0.01"));
    EXPECT_EQ(logic->minAmount(), QStringLiteral("0.01"));

    struct Case {
        const char *what;
        std::function<void()> fire;
        const char *buyPrice; // "" for none
        const char *sellPrice;
    };
    // The cases run in order on one logic and build on each other: the skipped depth frame expects
    // 1.2 and 1.3, the prices the quote before it left.
    const Case cases[] = {
        {"another market changes nothing", [] { eventBus().fire(MarketQuoteEvent(quote(2, "EURUSD", "9", "8"))); }, "", ""},
        {"a quote: bid for the buy, ask for the sell",
         [] { eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.3", "1.2"))); }, "1.2", "1.3"},
        {"a depth frame with an empty side is skipped",
         [] {
             MarketQuoteDepth depth;
             depth.ticker = QStringLiteral("EURUSD");
             // The bids stay empty here. The frame has an ask of 5, but neither row may take a
             // price from it.
             depth.asks = {MarketQuoteDepthItem{dec("5"), {}}};
             eventBus().fire(MarketQuoteDepthEvent(depth));
         },
         "1.2", "1.3"},
        {"a depth frame: the best levels",
         [] {
             MarketQuoteDepth depth;
             depth.ticker = QStringLiteral("EURUSD");
             // The first level counts as the best one, so the sell order gets 1.5 and not 1.6.
             depth.asks = {MarketQuoteDepthItem{dec("1.5"), {}}, MarketQuoteDepthItem{dec("1.6"), {}}};
             depth.bids = {MarketQuoteDepthItem{dec("1.4"), {}}};
             eventBus().fire(MarketQuoteDepthEvent(depth));
         },
         "1.4", "1.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.fire();
        drain();
        const HoldingOrderMap orders = logic->getOrderList(QStringLiteral("Forex"))();
        const auto text = [](const std::optional<Decimal> &price) { return price ? price->toString() : QString(); };
        EXPECT_EQ(text(orders.find(QStringLiteral("B"))->livePrice), QString::fromLatin1(c.buyPrice));
        EXPECT_EQ(text(orders.find(QStringLiteral("S"))->livePrice), QString::fromLatin1(c.sellPrice));
        // No frame names GBPUSD, so this row stays without a live price, not with a price of zero.
        EXPECT_FALSE(orders.find(QStringLiteral("G"))->livePrice);
    }
    // The open close view follows its ticker: the ask for a buy.
    EXPECT_EQ(logic->currentPrice(), dec("1.5"));
    // The new limit follows from the ask: 1.5 less 0.01.
    EXPECT_EQ(logic->maxAmount(), QStringLiteral("1.49"));
    // A pushed profit of a listed order.
    eventBus().fire(ProfitFloatEvent(orderFloat("S", "-2.5")));
    drain();
    EXPECT_EQ(*logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("S"))->floatingProfit, dec("-2.5"));
    // Ends the open view. Its task can then finish, which clears the selected ticker and sets the
    // reference price back to zero.
    clock.advanceBy(std::chrono::hours(1));
    runTask(std::move(view));
    EXPECT_TRUE(logic->selectedTicker().isEmpty());
    EXPECT_TRUE(logic->currentPrice().isZero());
}

TEST_F(HoldingListLogicTest, ALiveNoticeNamesTheRowsItMovedAndNoOtherNoticeDoes)
{
    // The positions matter below: B is row 0, G is row 1 and S is row 2.
    serveHoldings({order("B", 0, "EURUSD", true), order("G", 0, "GBPUSD"), order("S", 0, "EURUSD", false)});
    auto logic = start();
    logic->selectMarketByValue(QStringLiteral("forex"));
    // What each notice of the map said it moved; none for a whole new map.
    std::vector<std::optional<QList<qsizetype>>> heard;
    const Subscription watch = logic->getOrderList(QStringLiteral("Forex")).subscribe([&](const HoldingOrderMap &) {
        // The moved rows can be read during a notice and are null outside one. A null inside a
        // notice means the whole map was replaced, so a listener has to redo all its rows.
        const RepricedRows *moved = logic->repricedRows();
        if (moved) {
            EXPECT_EQ(moved->tabKey, QStringLiteral("Forex"));
        }
        heard.push_back(moved ? std::optional(moved->rows) : std::nullopt);
    });
    using Heard = std::vector<std::optional<QList<qsizetype>>>;
    struct Case {
        const char *what;
        std::function<void()> fire;
        Heard expected;
    };
    // Each case starts from the prices the previous one left. After ask 1.3 and bid 1.2, a quote
    // of 1.3 and 1.25 changes the bid alone, so just the buy in row 0 is named. A repeated quote
    // gives no notice, and the reload gives two, both without rows.
    const Case cases[] = {
        {"a quote moves both rows of its ticker",
         [] { eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.3", "1.2"))); }, {QList<qsizetype>{0, 2}}},
        {"the same quote again is not heard", [] { eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.3", "1.2"))); },
         {}},
        {"a new bid moves the buy row only", [] { eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.3", "1.25"))); },
         {QList<qsizetype>{0}}},
        {"another market's quote is not heard", [] { eventBus().fire(MarketQuoteEvent(quote(2, "GBPUSD", "9", "8"))); }, {}},
        {"a profit push moves its order's row",
         [] {
             eventBus().fire(ProfitFloatEvent(orderFloat("G", "-2.5")));
         },
         {QList<qsizetype>{1}}},
        {"a profit push of an unlisted order is not heard",
         [] {
             eventBus().fire(ProfitFloatEvent(orderFloat("X", "1")));
         },
         {}},
        {"a reload is a new map", [&] { logic->getHolding(); }, {std::nullopt, std::nullopt}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        c.fire();
        // settle rather than drain, because the last case starts a load that has to finish before
        // the notices are compared.
        settle(*logic);
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(logic->repricedRows(), nullptr);
    }
    const HoldingOrderMap &orders = logic->getOrderList(QStringLiteral("Forex"))();
    EXPECT_FALSE(orders.find(QStringLiteral("B"))->livePrice) << "the reload's rows start without live values";
}

TEST_F(HoldingListLogicTest, SelectingAMarketByItsKeyMovesOnlyToAShownOtherTab)
{
    serveHoldings({});
    // The menu allows three markets but ETF gets no tab, which leaves Stock at 0 and Forex at 1.
    setMenu({QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("etf")});
    auto logic = start();
    const struct {
        const char *value;
        int tab;
    } cases[] = {{"", 0}, {"crypto", 0}, {"forex", 1}, {"forex", 1}, {"stock", 0}};
    // Counts the real moves: to Forex and back to Stock. The empty value, the hidden crypto tab
    // and the repeated forex give no notice.
    int changes = 0;
    const Subscription watch = logic->currentTab().subscribe([&](int) { ++changes; });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        logic->selectMarketByValue(QString::fromLatin1(c.value));
        EXPECT_EQ(logic->currentTab()(), c.tab);
    }
    EXPECT_EQ(changes, 2);
}

// One course of a close: what the server answers, which events follow, how far the clock moves,
// and what must then be shown and still listed.
struct CloseCase {
    const char *what;
    const char *answer;               // the close request's data
    std::function<void()> afterAnswer; // events that follow
    // Test clock time, moved on after the events were delivered; 0ms means the outcome must not
    // depend on the timeout.
    std::chrono::milliseconds wait;
    TradeResultDialogStatus shown;
    const char *message; // a failure's text, "" for none
    // Whether the order is in the map afterwards. A full close removes it, while a reduction, a
    // refusal or a timeout leaves it.
    bool stillListed;
};

// Joins the list fixture with the case parameter, so that start() and serveHoldings() are at hand
// in a test run once for every CloseCase.
class HoldingCloseTest : public HoldingListLogicTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HoldingCloseTest, TheResultDialogFollowsTheCloseToItsOutcome)
{
    const CloseCase &c = GetParam();
    serveHoldings({order("F1", 0, "EURUSD", true, R"(,"pricePrecision":4)")});
    answer(closePath, envelope(c.answer));
    auto logic = start();
    logic->changeTab(1);
    // A copy, so the row can still be used after a successful close has removed the order from the
    // map.
    const HoldingItemWithFrame row = *logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("F1"));
    const bool accepted = runTask(logic->onCloseOrder(row, dec("3")));
    // The QByteArray makes this a comparison of text; comparing two char pointers would compare
    // addresses.
    EXPECT_EQ(accepted, QByteArray(c.answer) == "true");
    EXPECT_EQ(bodiesOf(closePath).first().value(u"qty").asString(), QStringLiteral("3"));
    // A second close while one is awaited sends nothing.
    if (accepted) {
        // Tried just after an accepted close, since that is when one is pending. After a refusal
        // nothing is awaited, and another try could send a second request and upset the count of 1
        // below.
        EXPECT_FALSE(runTask(logic->onCloseOrder(row, dec("1"))));
    }
    // An empty std::function throws when called, and the refused and timeout cases have none.
    if (c.afterAnswer)
        c.afterAnswer();
    drain();
    // The events are drained before the clock moves, so an outcome that has already arrived comes
    // ahead of the timeout.
    clock.advanceBy(c.wait);
    settle(*logic);
    EXPECT_EQ(dialogOf(*logic).status, c.shown);
    if (*c.message) {
        EXPECT_EQ(dialogOf(*logic).subtitle.value_or(QString()), keyText(QString::fromLatin1(c.message)));
    }
    EXPECT_EQ(logic->getOrderList(QStringLiteral("Forex"))().contains(QStringLiteral("F1")), c.stillListed);
    EXPECT_FALSE(logic->closePending()());
    EXPECT_EQ(bodiesOf(closePath).size(), 1);
    // Nothing later changes the outcome.
    clock.advanceBy(10s);
    drain();
    EXPECT_EQ(dialogOf(*logic).status, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, HoldingCloseTest,
    ::testing::Values(
        CloseCase{"refused: failure at once", "false", {}, 0ms, TradeResultDialogStatus::failure,
                  "errorTip_closeFail", true},
        CloseCase{"closed within the time", "true",
                  [] { eventBus().fire(OrderCloseSuccessEvent(OrderCloseSuccessDTO{OrderId(QStringLiteral("F1"))})); },
                  0ms,
                  TradeResultDialogStatus::success, "", false},
        CloseCase{"reduced within the time", "true",
                  [] {
                      // The order holds 10 and 3 are closed, so it is reduced and stays in the
                      // list.
                      eventBus().fire(
                          OrderReducedSuccessEvent(OrderReducedDTO{OrderId(QStringLiteral("F1")), Decimal::fromInt64(3)}));
                  },
                  0ms, TradeResultDialogStatus::success, "", true},
        CloseCase{"no outcome: the timeout after 5 s", "true", {}, 5s, TradeResultDialogStatus::failure,
                  "marketPage_timeoutTip", true},
        CloseCase{"another order's close and another sender's timeout are not this close's", "true",
                  [] {
                      // The order id and the sender both have to match. If either event were taken
                      // as this close's own, the dialog would not show the timeout text after 5 s.
                      eventBus().fire(OrderCloseSuccessEvent(OrderCloseSuccessDTO{OrderId(QStringLiteral("OTHER"))}));
                      eventBus().fire(OrderCreateTimeoutEvent(QStringLiteral("someone else's order")));
                  },
                  5s, TradeResultDialogStatus::failure, "marketPage_timeoutTip", true},
        CloseCase{"an order refresh keeps the watchdog", "true", [] { eventBus().fire(OrderRefreshEvent{}); }, 5s,
                  TradeResultDialogStatus::failure, "marketPage_timeoutTip", true}));

TEST_F(HoldingListLogicTest, TheSuccessCardShowsTheSixLinesOfTheClose)
{
    // The extra text repeats the "profit" key that order() already wrote; the card's -$12.34 shows
    // that the later value, -12.349, is the one read.
    serveHoldings({order("F1", 0, "EURUSD", false, R"(,"pricePrecision":4,"profit":"-12.349")")});
    answer(closePath, envelope("true"));
    auto logic = start();
    logic->changeTab(1);
    // Gives the row a live price before it is copied. The order is a sell, so its closing price is
    // the ask of 1.25.
    eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.25", "1.24")));
    drain();
    const HoldingItemWithFrame row = *logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("F1"));
    ASSERT_TRUE(runTask(logic->onCloseOrder(row, dec("3"))));
    eventBus().fire(OrderReducedSuccessEvent(OrderReducedDTO{OrderId(QStringLiteral("F1")), Decimal::fromInt64(3)}));
    drain();
    QStringList lines;
    for (const TradeResultDialogDetail &line : dialogOf(*logic).details)
        lines << line.label + QStringLiteral("=") + line.value;
    // The closing price is padded to the order's four decimals, from 1.25 to 1.2500. The profit is
    // cut and not rounded: -12.349 becomes -12.34, where rounding would give -12.35.
    EXPECT_EQ(lines, (QStringList{keyText(u"tradeOrder_historySearch_isBuy"_qs) + QStringLiteral("=") + keyText(u"tradeOrder_collectSell"_qs),
                                  keyText(u"tradeOrder_holdingList_qty"_qs) + QStringLiteral("=3"),
                                  keyText(u"tradeOrder_holdingList_price"_qs) + QStringLiteral("=1.2345"),
                                  keyText(u"noticeCenter_tpl_closeTradeSuccessful_p5"_qs) + QStringLiteral("=1.2500"),
                                  keyText(u"tradeOrder_accountType"_qs) + QStringLiteral("=USDT"),
                                  keyText(u"tradeOrder_profitLoss"_qs) + QStringLiteral("=-$12.34")}));
    EXPECT_EQ(dialogOf(*logic).details.last().tone, TradeResultDialogDetailTone::negative);
    // The reduced order keeps what is left of it.
    EXPECT_EQ(logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("F1"))->item.quantity, dec("7"));
}

TEST_F(HoldingListLogicTest, AModifySendsOnlyAChangeAndWritesTheAcceptedValues)
{
    serveHoldings({order("F1", 0, "EURUSD", true, R"(,"stopLose":"1.1","stopProfit":"0")")});
    QByteArray modifyAnswer = "false";
    // Captures the answer by reference, so the test can switch it from false to true between two
    // calls.
    answerBy(modifyPath, [&](const JsonObject &) { return envelope(modifyAnswer); });
    auto logic = start();
    logic->changeTab(1);
    const HoldingItemWithFrame row = *logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("F1"));
    // The stops are compared as numbers: "1.10" equals the order's 1.1, so nothing has changed.
    // The call reports success without sending a request, and the differing price of 9 does not
    // count for a holding.
    EXPECT_TRUE(runTask(logic->onSetLimitOrder(row, QStringLiteral("9"), QStringLiteral("1.10"), QStringLiteral("0"))));
    EXPECT_TRUE(bodiesOf(modifyPath).isEmpty());
    EXPECT_FALSE(runTask(logic->onSetLimitOrder(row, QStringLiteral("9"), QStringLiteral("1.0"), QStringLiteral("0"))));
    // A refused change leaves the listed stop at its old value; the map is written after the
    // server has accepted.
    EXPECT_EQ(logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("F1"))->item.stopLoss, dec("1.1"));
    modifyAnswer = "true";
    // The row is the copy taken at the start, still with 1.1, so 1.0 is a change once more.
    EXPECT_TRUE(runTask(logic->onSetLimitOrder(row, QStringLiteral("9"), QStringLiteral("1.0"), QStringLiteral("0"))));
    const JsonObject body = bodiesOf(modifyPath).last();
    EXPECT_TRUE(body.value(u"price").isNull()); // a holding's price is never sent
    // The number is sent in its shortest form: the typed "1.0" goes out as "1".
    EXPECT_EQ(body.value(u"stopLose").asString(), QStringLiteral("1"));
    EXPECT_EQ(body.value(u"stopProfit").asString(), QStringLiteral("0"));
    EXPECT_EQ(logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("F1"))->item.stopLoss, dec("1.0"));
    // One toast in total: neither the unchanged nor the refused call has shown a success.
    EXPECT_EQ(toasts, QStringList{keyText(u"Success"_qs)});
}

TEST_F(HoldingListLogicTest, ACancelAnsweredFalseKeepsTheOrderAndATrueOneRemovesIt)
{
    serveHoldings({R"({"orderId":"L1","marketType":0,"orderType":1,"ticker":"EURUSD","gmtOpen":1})"});
    QByteArray cancelAnswer = "false";
    answerBy(cancelPath, [&](const JsonObject &) { return envelope(cancelAnswer); });
    int walletUpdates = 0;
    const Subscription heard = eventBus().subscribe<WsWalletUpdateEvent>([&](const WsWalletUpdateEvent &) { ++walletUpdates; });
    auto logic = start();
    // Status 1 shows the limit orders. The change starts another load, which has to settle before
    // L1 is looked up.
    logic->changeOrderStatus(1);
    settle(*logic);
    logic->changeTab(1);
    const HoldingItemWithFrame row = *logic->getOrderList(QStringLiteral("Forex"))().find(QStringLiteral("L1"));
    runTask(logic->onCancelLimitOrder(row));
    drain();
    EXPECT_TRUE(logic->getOrderList(QStringLiteral("Forex"))().contains(QStringLiteral("L1")));
    // A refused cancel must not announce a wallet change; the accepted one below announces exactly
    // one.
    EXPECT_EQ(walletUpdates, 0);
    cancelAnswer = "true";
    runTask(logic->onCancelLimitOrder(row));
    drain();
    EXPECT_FALSE(logic->getOrderList(QStringLiteral("Forex"))().contains(QStringLiteral("L1")));
    EXPECT_EQ(walletUpdates, 1);
    EXPECT_EQ(toasts.last(), keyText(u"Success"_qs));
    // The submitting flag is back to false at the end, so a further action is not held up.
    EXPECT_FALSE(logic->isSubmitting()());
}

} // namespace
} // namespace tavrin::test
