/*
 * Checks how QuantMonitorChartOrders turns an account's held and past orders into the buy and sell
 * marks of one chart. bind names the market, ticker and first candle and loads; refresh, bus
 * events and a retry timer load again, and the tests read back the fills, the last error and each
 * notification. Listings plays both order listings and can park requests, so a test decides which
 * reply comes first. Unless requests are parked, the answers come without suspending, so a load is
 * over when the call that started it returns. The fixture's observables play the account's coin,
 * wallet and sign-in.
 */
#include "app/quant/presentation/live/quant_monitor_chart_orders.h"

#include "app/events/trade_events.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <coroutine>
#include <deque>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

// The chart's first candle in milliseconds. Times in the cases are offsets from it: a fill at
// exactly this time is shown, one a millisecond earlier is not.
constexpr qint64 since = 1'700'000'000'000;

// An order item of BTCUSDT in usdt on market 2: opened at `open`, closed at
// `close` when given.
JsonObject orderJson(const char *id, qint64 side, std::optional<qint64> open, std::optional<qint64> close = {},
                 const char *ticker = "BTCUSDT", qint64 coin = 100, qint64 market = 2)
{
    // Side 1 opens with a buy and side 0 with a sell, and the close goes the other way, so a
    // closed order "a" of side 1 gives "a:open buy" and "a:close sell".
    JsonObject json =
        test::livePosition(QString::fromUtf8(id), QStringLiteral("2"), side, QString::fromUtf8(ticker), coin, market);
    // Without an open time the key is still written, as null, in place of whatever the base item
    // holds.
    json.insert(QStringLiteral("gmtOpen"), open ? JsonValue(*open) : JsonValue());
    if (close) {
        json.insert(QStringLiteral("gmtClose"), *close);
        json.insert(QStringLiteral("closePrice"), QStringLiteral("101"));
        json.insert(QStringLiteral("closeQty"), QStringLiteral("2"));
    }
    return json;
}

// The total is given apart from the items, so a case can announce more orders than it delivers. A
// code other than 0 makes the page an error answer, and its message then shows up in lastError
// after "Bad state: ".
QuantOrderPage ordersPage(qint64 total, const QList<JsonObject> &orders, qint64 code = 0)
{
    QuantOrderPage answer;
    answer.code = code;
    answer.msg = QStringLiteral("refused by the API");
    answer.data.total = total;
    for (const JsonObject &json : orders)
        answer.data.items.append(OrderItemDTO::fromJson(json));
    return answer;
}

// Holds a request until the test lets it answer: the handle goes to a
// slot of the test's, since the awaitable itself may be copied.
struct Gate {
    std::coroutine_handle<> *slot;
    // Never ready, so the request always suspends and its handle always reaches the slot.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { *slot = handle; }
    void await_resume() const noexcept {}
};

// Both listings, answered from `held` and `history` by page number; every
// request is recorded, and with `hold` set it waits for `release`.
struct Listings {
    std::function<QuantOrderPage(qint64)> held = [](qint64) { return ordersPage(0, {}); };
    std::function<QuantOrderPage(qint64)> history = [](qint64) { return ordersPage(0, {}); };
    QList<PageQuery<OrderQueryDTO>> heldAsked;
    QList<PageQuery<OrderQueryDTO>> historyAsked;
    bool hold = false;
    // A deque, because each Gate keeps a pointer to its slot: adding at the end leaves the earlier
    // elements in place, where a growing vector would move them.
    std::deque<std::coroutine_handle<>> gates;
    // False makes the getter return nothing, as when no API client exists.
    bool present = true;

    // The coroutine reads its lambda's captures again after the wait, so the returned fetch must
    // stay alive until the request has been answered.
    QuantOrderPageFetch fetch(bool ofHistory)
    {
        return [this, ofHistory](PageQuery<OrderQueryDTO> query) -> QCoro::Task<QuantOrderPage> {
            (ofHistory ? historyAsked : heldAsked).append(query);
            const qint64 number = query.page;
            if (hold) {
                co_await Gate{&gates.emplace_back()};
            }
            // The answer is worked out after the wait: a parked request gives what `held` or
            // `history` returns when it is released, not when it was asked.
            co_return ofHistory ? history(number) : held(number);
        };
    }
    QuantMonitorChartOrders::ApiGetter api()
    {
        return [this]() -> std::optional<QuantMonitorOrderApi> {
            if (!present)
                return std::nullopt;
            return QuantMonitorOrderApi{fetch(false), fetch(true)};
        };
    }
    // Resumes the request on the spot, up to its next wait or its end, so a follow-up page may add
    // a gate before this returns. The handle is taken out of its slot first, which makes a second
    // release of the same index fail the assertion instead of resuming a coroutine twice.
    void release(std::size_t index)
    {
        ASSERT_LT(index, gates.size());
        const std::coroutine_handle<> waiting = std::exchange(gates.at(index), {});
        ASSERT_TRUE(waiting) << "request " << index << " is not waiting";
        waiting.resume();
    }
    // Counts both listings, so a reload in which each fits on one page adds 2.
    qsizetype requests() const { return heldAsked.size() + historyAsked.size(); }
};

QStringList texts(const std::vector<const char *> &list)
{
    QStringList result;
    for (const char *text : list)
        result << QString::fromUtf8(text);
    return result;
}

// A fill's id already names the order and which end of it is meant, as in "a:open"; the side is
// added to it.
QStringList idsOf(const std::vector<QuantMonitorFill> &fills)
{
    QStringList ids;
    for (const QuantMonitorFill &fill : fills)
        ids << fill.id + (fill.isBuy ? QStringLiteral(" buy") : QStringLiteral(" sell"));
    return ids;
}

class QuantMonitorChartOrdersTest : public ::testing::Test {
protected:
    // The account holds pointers to the observables, so later assignments to them reach a source
    // made earlier. The values are set here before any source exists, so nobody is notified.
    QuantMonitorChartOrdersTest()
    {
        account = QuantMonitorChartAccount{&coin, &wallet, &signedIn, {}};
        signedIn = true;
        coin = CoinType::usdt;
        wallet = walletOf(QStringLiteral("W1"));
    }
    // Makes a new object each time, so two wallets with the same number differ only by pointer.
    static std::shared_ptr<const WalletDetailVO> walletOf(const QString &number)
    {
        auto detail = std::make_shared<WalletDetailVO>();
        detail->walletNumber = number;
        return detail;
    }
    // The getters read the fixture's members when called, so a changed account or session is seen
    // without a new source. Assigning `heard` replaces the previous source's subscription. Each
    // notification adds one joined string to `seen`, which is empty when there are no fills.
    std::unique_ptr<QuantMonitorChartOrders> make()
    {
        auto orders = std::make_unique<QuantMonitorChartOrders>(QuantMonitorChartOrders::Options{
            .api = listings.api(), .account = [this] { return account; }, .session = [this] { return session; }, .bus = &bus});
        heard = orders->subscribeFills([this, raw = orders.get()] { seen.append(idsOf(raw->fills()).join(u',')); });
        return orders;
    }
    // The bus delivers through Qt's posted events; without this call a fired event would not have
    // been heard yet.
    static void deliver() { QCoreApplication::sendPostedEvents(); }

public:
    // Public because the interrupt functions further down reach the fixture through a base
    // reference, which protected access does not allow from a test's derived class.
    Observable<CoinType> coin{CoinType::usdt};
    Observable<std::shared_ptr<const WalletDetailVO>> wallet{};
    Observable<bool> signedIn{false};
    // The account as the container holds it now.
    std::optional<QuantMonitorChartAccount> account;
    Listings listings;
    EventBus bus;
    QString session = QStringLiteral("s1");
    QStringList seen; // the fills at every notification
    Subscription heard;
};

// `fills` is in the expected order, and `requests` covers both listings for the one reload under
// test.
struct LoadCase {
    const char *name;
    std::function<QuantOrderPage(qint64)> held;
    std::function<QuantOrderPage(qint64)> history;
    std::vector<const char *> fills;
    const char *error;
    qsizetype requests;
};

TEST_F(QuantMonitorChartOrdersTest, LoadsTurnOrdersIntoSortedFillsOrFailKeepingThePreviousOnes)
{
    // A full page of orders opened before the first candle: they fill up the paging without adding
    // a single fill.
    const QList<JsonObject> hundred = [] {
        QList<JsonObject> list;
        for (int n = 0; n < 100; ++n)
            list.append(orderJson(QByteArray("p" + QByteArray::number(n)).constData(), 1, since - 10));
        return list;
    }();
    const auto none = [](qint64) { return ordersPage(0, {}); };
    // In the first case b opens at +10, a at +50 and b closes at +70, which is the order of the
    // fills. With a total of 101 the first 100 items leave one to fetch, so two held pages and one
    // history page make 3 requests. With 250 announced and the same ids coming again on the second
    // page, the load gives up after 2 requests and never reaches the history.
    const std::vector<LoadCase> cases = {
        {"open and closed orders, oldest fill first",
         [](qint64) { return ordersPage(2, {orderJson("a", 1, since + 50), orderJson("b", 0, since + 10, since + 70)}); }, none,
         {"b:open sell", "a:open buy", "b:close buy"}, "", 2},
        {"opened before the first candle, closed after it: only the close",
         [](qint64) { return ordersPage(1, {orderJson("a", 1, since - 1, since + 5)}); }, none, {"a:close sell"}, "", 2},
        {"other ticker, coin, market, side or no open time: nothing",
         [](qint64) {
             // Each of these orders misses the binding by one field only, so each filter is tested
             // by itself.
             return ordersPage(5, {orderJson("t", 1, since, {}, "ETHUSDT"), orderJson("c", 1, since, {}, "BTCUSDT", 0),
                             orderJson("m", 1, since, {}, "BTCUSDT", 100, 3), orderJson("s", 2, since), orderJson("n", 1, {})});
         },
         none, {}, "", 2},
        {"a held order and its history item give one pair, from the history",
         [](qint64) { return ordersPage(1, {orderJson("a", 1, since + 1)}); },
         [](qint64) { return ordersPage(1, {orderJson("a", 1, since + 1, since + 9)}); }, {"a:open buy", "a:close sell"}, "", 2},
        {"two held pages", [&](qint64 n) { return n == 1 ? ordersPage(101, hundred) : ordersPage(101, {orderJson("z", 0, since)}); },
         none, {"z:open sell"}, "", 3},
        {"a page of only seen ids before the total fails",
         [&](qint64) { return ordersPage(250, hundred); }, none, {"keep:open buy"},
         "Bad state: 账户订单分页未完成", 2},
        {"an error answer fails with its message", none, [](qint64) { return ordersPage(0, {}, 7); }, {"keep:open buy"},
         "Bad state: refused by the API", 2},
    };
    for (const LoadCase &c : cases) {
        listings = Listings{};
        // Every case starts from one loaded fill, so a failing reload can show that the earlier
        // fills stay.
        listings.held = [](qint64) { return ordersPage(1, {orderJson("keep", 1, since)}); };
        auto orders = make();
        test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
        ASSERT_EQ(idsOf(orders->fills()), texts({"keep:open buy"})) << c.name;
        listings.held = c.held;
        listings.history = c.history;
        listings.heldAsked.clear();
        listings.historyAsked.clear();
        seen.clear();
        test::runTask(orders->refresh());
        EXPECT_EQ(idsOf(orders->fills()), texts(c.fills)) << c.name;
        EXPECT_EQ(orders->lastError(), QString::fromUtf8(c.error)) << c.name;
        // A failed reload also notifies exactly once, with the fills it kept.
        EXPECT_EQ(seen, QStringList({texts(c.fills).join(u',')})) << c.name << ": one notification";
        EXPECT_EQ(listings.requests(), c.requests) << c.name;
    }
}

TEST_F(QuantMonitorChartOrdersTest, QueriesNameTheBindingAndOnlyTheHistoryTakesTheStartTime)
{
    auto orders = make();
    test::runTask(orders->bind(CoinType::usd, 4, QStringLiteral("AAPL"), since));
    ASSERT_EQ(listings.heldAsked.size(), 1);
    ASSERT_EQ(listings.historyAsked.size(), 1);
    for (const auto &asked : {listings.heldAsked.at(0), listings.historyAsked.at(0)}) {
        EXPECT_EQ(asked.page, 1);
        EXPECT_EQ(asked.pageSize, 100);
        EXPECT_EQ(asked.query.walletType, 0);
        EXPECT_EQ(asked.query.marketType, 4);
        EXPECT_EQ(asked.query.coinType, 0);
        EXPECT_FALSE(asked.query.orderType || asked.query.orderSide || asked.query.endTime);
    }
    // Held orders are asked for without a start time, so the source itself has to leave out opens
    // that lie before the first candle.
    EXPECT_FALSE(listings.heldAsked.at(0).query.startTime);
    EXPECT_EQ(listings.historyAsked.at(0).query.startTime, QDateTime::fromMSecsSinceEpoch(since, Qt::UTC));
}

TEST_F(QuantMonitorChartOrdersTest, AnUnchangedBindingLoadsNothingAndANewFirstCandleClearsAtOnce)
{
    listings.held = [](qint64) { return ordersPage(2, {orderJson("a", 1, since), orderJson("b", 1, since + 100)}); };
    auto orders = make();
    test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
    ASSERT_EQ(listings.requests(), 2);
    seen.clear();
    test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
    // This form takes the coin from the account, which is usdt here, so the binding is the same as
    // before and nothing is asked.
    orders->bind(2, QStringLiteral("BTCUSDT"), since);
    EXPECT_EQ(listings.requests(), 2);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(orders->fills().size(), 2u);

    test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since + 50));
    // Two notifications: the old fills are cleared first, then the reload brings only b. Order a
    // opened at `since`, now 50 ms before the first candle.
    EXPECT_EQ(seen, QStringList({QString(), QStringLiteral("b:open buy")}));
}

TEST_F(QuantMonitorChartOrdersTest, OrderEventsReloadAndTheNewestReloadWins)
{
    auto orders = make();
    test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
    ASSERT_EQ(listings.requests(), 2);

    bus.fire(OrderCreateTimeoutEvent{});
    bus.fire(ProfitFloatEvent(WsProfitFloatResponse{}));
    deliver();
    EXPECT_EQ(listings.requests(), 2) << "a time-out or a float starts no reload";

    for (const EventBus::EventPtr &event :
         std::vector<EventBus::EventPtr>{std::make_shared<OrderCreateSuccessEventNew>(), std::make_shared<OrderRefreshEvent>(),
                                         std::make_shared<WsWalletUpdateEvent>()}) {
        const qsizetype before = listings.requests();
        bus.fire(event);
        deliver();
        // One held page and one history page for each event.
        EXPECT_EQ(listings.requests(), before + 2);
    }

    // An older reload held at its first page is overtaken by a newer one.
    listings.hold = true;
    listings.held = [](qint64) { return ordersPage(1, {orderJson("old", 1, since)}); };
    bus.fire(OrderRefreshEvent{});
    deliver();
    ASSERT_EQ(listings.gates.size(), 1u);
    listings.held = [](qint64) { return ordersPage(1, {orderJson("new", 1, since)}); };
    bus.fire(OrderRefreshEvent{});
    deliver();
    ASSERT_EQ(listings.gates.size(), 2u);
    // Frees the newer reload's held page; it goes on to the history and parks there as gate 2,
    // which the next line frees to finish the load.
    listings.release(1);
    listings.release(2);
    seen.clear();
    // By now `held` answers "new" for the older reload too, so its fills could not give it away.
    // The proof is that it neither notifies nor asks for its history page, which would have been a
    // fourth gate.
    listings.release(0);
    EXPECT_EQ(idsOf(orders->fills()), texts({"new:open buy"}));
    EXPECT_TRUE(seen.isEmpty()) << "the overtaken reload says nothing";
    EXPECT_EQ(listings.gates.size(), 3u) << "the overtaken reload asks for no further page";
}

TEST_F(QuantMonitorChartOrdersTest, AFailedReloadAsksAgainUntilOneSucceedsAndAClearOrDisposeStopsIt)
{
    VirtualClock clock;
    // In force before the source is made, so its retry timer runs on the virtual clock.
    Clock::Override useClock(clock);
    bool failing = true;
    listings.held = [&](qint64) { return failing ? ordersPage(0, {}, 7) : ordersPage(1, {orderJson("a", 1, since)}); };
    auto orders = make();
    test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
    ASSERT_EQ(orders->lastError(), QStringLiteral("Bad state: refused by the API"));
    const qsizetype asked = listings.requests();
    clock.advanceBy(QuantMonitorChartOrders::retryDelay - std::chrono::milliseconds(1));
    EXPECT_EQ(listings.requests(), asked) << "no retry before its delay";
    clock.advanceBy(std::chrono::milliseconds(1));
    EXPECT_GT(listings.requests(), asked) << "a failed reload asks again";

    failing = false;
    // The first retry failed as well and set up another; this delay brings that one, which
    // succeeds and ends the chain.
    clock.advanceBy(QuantMonitorChartOrders::retryDelay);
    EXPECT_EQ(idsOf(orders->fills()), texts({"a:open buy"}));
    EXPECT_TRUE(orders->lastError().isEmpty());
    const qsizetype loaded = listings.requests();
    clock.advanceBy(QuantMonitorChartOrders::retryDelay * 3);
    EXPECT_EQ(listings.requests(), loaded) << "a successful reload asks no more";

    // Dispose comes last because a disposed source cannot be bound again. After the clear, the
    // bind at the end of the round gives the next one a binding to fail with.
    for (const bool dispose : {false, true}) {
        failing = true;
        test::runTask(orders->refresh());
        ASSERT_FALSE(orders->lastError().isEmpty());
        dispose ? orders->dispose() : orders->clear();
        const qsizetype stopped = listings.requests();
        clock.advanceBy(QuantMonitorChartOrders::retryDelay * 2);
        EXPECT_EQ(listings.requests(), stopped) << (dispose ? "a disposed source" : "a cleared binding") << " asks no more";
        if (!dispose)
            test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
    }
}

TEST_F(QuantMonitorChartOrdersTest, ClearSessionChangeAndDisposeDropAReloadUnderWay)
{
    // `heard` also tells what becomes of the fills: only clear empties them, with one
    // notification. After a session change or dispose nothing is said and the one loaded fill
    // stays.
    struct Case {
        const char *name;
        std::function<void(QuantMonitorChartOrders &, QuantMonitorChartOrdersTest &)> interrupt;
        QStringList heard;
    };
    const std::vector<Case> cases = {
        {"clear", [](QuantMonitorChartOrders &o, QuantMonitorChartOrdersTest &) { o.clear(); }, {QString()}},
        {"another session", [](QuantMonitorChartOrders &, QuantMonitorChartOrdersTest &t) { t.session = QStringLiteral("s2"); }, {}},
        {"dispose", [](QuantMonitorChartOrders &o, QuantMonitorChartOrdersTest &) { o.dispose(); }, {}},
    };
    for (const Case &c : cases) {
        listings = Listings{};
        session = QStringLiteral("s1");
        listings.held = [](qint64) { return ordersPage(1, {orderJson("a", 1, since)}); };
        auto orders = make();
        test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
        listings.hold = true;
        // Detached because the request is parked: waiting for the task here would never end.
        startDetached(orders->refresh(), QStringLiteral("test reload"));
        ASSERT_EQ(listings.gates.size(), 1u) << c.name;
        seen.clear();
        c.interrupt(*orders, *this);
        listings.release(0);
        EXPECT_EQ(seen, c.heard) << c.name;
        EXPECT_EQ(listings.gates.size(), 1u) << c.name << ": no further page";
        EXPECT_EQ(orders->fills().size(), c.heard.isEmpty() ? 1u : 0u) << c.name;
    }

    // `listings` is still as the last case left it, holding requests and with one gate. A load by
    // the disposed source would therefore show as a second gate.
    auto orders = make();
    orders->dispose();
    test::runTask(orders->bind(CoinType::usdt, 2, QStringLiteral("BTCUSDT"), since));
    bus.fire(OrderRefreshEvent{});
    deliver();
    EXPECT_EQ(listings.gates.size(), 1u) << "a disposed source loads nothing";
}

TEST_F(QuantMonitorChartOrdersTest, TheChartBindingFollowsTheAccount)
{
    // Answers with both orders whatever the query asks for, so it is the source that must pick by
    // coin: t for usdt, d for usd.
    listings.held = [](qint64) {
        return ordersPage(2, {orderJson("t", 1, since), orderJson("d", 1, since, {}, "BTCUSDT", 0)});
    };
    auto orders = make();
    int accountChanges = 0;
    const Subscription changes = orders->subscribeAccount([&] { ++accountChanges; });
    EXPECT_TRUE(orders->hasAccount());
    orders->bind(2, QStringLiteral("BTCUSDT"), since);
    EXPECT_EQ(idsOf(orders->fills()), texts({"t:open buy"}));

    // A different object with the same number: the account is recognised by its wallet number, not
    // by its pointer.
    wallet = walletOf(QStringLiteral("W1"));
    EXPECT_EQ(accountChanges, 0) << "the same wallet number is the same account";
    wallet = walletOf(QStringLiteral("W2"));
    EXPECT_EQ(accountChanges, 1);
    coin = CoinType::usd;
    EXPECT_EQ(accountChanges, 2);
    orders->bind(2, QStringLiteral("BTCUSDT"), since);
    EXPECT_EQ(idsOf(orders->fills()), texts({"d:open buy"})) << "the usd wallet's fills";
    signedIn = false;
    EXPECT_EQ(accountChanges, 3);
    EXPECT_FALSE(orders->hasAccount());

    listings.present = false;
    signedIn = true;
    const qsizetype before = listings.requests();
    // Drops the binding first, so the next bind counts as new and only the absent client can keep
    // it from asking.
    orders->clear();
    orders->bind(2, QStringLiteral("BTCUSDT"), since);
    EXPECT_EQ(listings.requests(), before) << "no API client: nothing is asked";
}

// Each sign-in brings its own wallet service: a chart made before the first
// one, or kept across a sign-out, follows the account signed in now.
TEST_F(QuantMonitorChartOrdersTest, TheMarkersFollowTheAccountOfEachSignIn)
{
    listings.held = [](qint64) {
        return ordersPage(2, {orderJson("t", 1, since), orderJson("d", 1, since, {}, "BTCUSDT", 0)});
    };
    signedIn = false;
    // Before the first sign-in there is only the flag to listen to; the coin and wallet pointers
    // are null, and the source has to cope with that.
    account = QuantMonitorChartAccount{.signedIn = &signedIn};
    auto orders = make();
    int accountChanges = 0;
    const Subscription changes = orders->subscribeAccount([&] { ++accountChanges; });
    orders->bind(2, QStringLiteral("BTCUSDT"), since);
    EXPECT_EQ(listings.requests(), 0) << "nobody is signed in";

    // The sign-in makes the account's services before others hear of it.
    account = QuantMonitorChartAccount{&coin, &wallet, &signedIn, {}};
    signedIn = true;
    EXPECT_EQ(accountChanges, 1);
    ASSERT_TRUE(orders->hasAccount());
    orders->bind(2, QStringLiteral("BTCUSDT"), since);
    EXPECT_EQ(idsOf(orders->fills()), texts({"t:open buy"}));

    // The services are gone before the flag turns false, so a listener of the flag already finds
    // the account without them.
    account = QuantMonitorChartAccount{.signedIn = &signedIn};
    signedIn = false;
    EXPECT_FALSE(orders->hasAccount());
    Observable<CoinType> nextCoin{CoinType::usd};
    Observable<std::shared_ptr<const WalletDetailVO>> nextWallet{walletOf(QStringLiteral("W9"))};
    account = QuantMonitorChartAccount{&nextCoin, &nextWallet, &signedIn, {}};
    signedIn = true;
    orders->bind(2, QStringLiteral("BTCUSDT"), since);
    // The old `coin` still says usdt, so getting d shows that the coin is read from the new
    // services.
    EXPECT_EQ(idsOf(orders->fills()), texts({"d:open buy"})) << "the new account's coin";

    const int before = accountChanges;
    coin = CoinType::usdt;
    wallet = walletOf(QStringLiteral("W3"));
    EXPECT_EQ(accountChanges, before) << "the retired account's services are no longer heard";
    // The counterpart to the check above: a new number in the current wallet is heard, and only
    // once.
    nextWallet = walletOf(QStringLiteral("W10"));
    EXPECT_EQ(accountChanges, before + 1);
}

} // namespace
} // namespace tavrin
