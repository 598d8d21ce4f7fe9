/*
 * Checks the run monitor's positions against a faked broker backend and a clock moved by hand. The
 * first tests call plain functions with tables of cases: return on cost, local midnight, the
 * matching of model records with trades, and the merge into today's orders. The fixture then
 * builds an order store, an accounts object and a monitor on top of both. Its tests change the
 * lists the fake broker answers from, push events on the bus or advance the clock, and read the
 * result from the monitor. An account must be loaded and selected before positions, history and
 * the start of the day exist.
 */
#include "app/quant/presentation/live/quant_monitor_positions.h"

#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_followers.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_position_return.h"
#include "app/quant/presentation/live/quant_order_pages.h"
#include "app/utils/errors/exceptions.h"
#include "live_fixtures.h"
#include "monitor_backend_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace tavrin {
namespace {

constexpr char kHistory[] = "order/trade-history";
constexpr char kClose[] = "order/close-order";
constexpr qint64 kHour = 3'600'000;

// The result is profit / cost * 100, cut and not rounded: 1 / 3 gives 33.333333333333, and the
// negative case is its exact mirror. A cost of zero or below has no meaningful percentage, so it
// yields no value, as does a missing profit or cost. A null pointer in the table stands for such a
// missing value on either side of the check.
TEST(QuantMonitorPositionReturnTest, IsProfitOverCostInPercentCutAtTwelvePlaces)
{
    struct Case {
        const char *profit, *cost, *expected;
    };
    for (const Case &c : std::vector<Case>{{"1", "3", "33.333333333333"},
                                           {"-1", "3", "-33.333333333333"},
                                           {"5", "200", "2.5"},
                                           {"5", "0", nullptr},
                                           {"5", "-2", nullptr},
                                           {nullptr, "3", nullptr},
                                           {"1", nullptr, nullptr}}) {
        SCOPED_TRACE(std::string(c.profit ? c.profit : "none") + " / " + (c.cost ? c.cost : "none"));
        EXPECT_EQ(quantMonitorPositionReturn(test::optionalDecimal(c.profit), test::optionalDecimal(c.cost)), test::optionalDecimal(c.expected));
    }
}

// The second argument counts days from the given moment, so 0 asks for the start of its own day
// and 1 for the start of the next. The length of a day is measured as the distance between the
// two. Berlin loses an hour on 31 March 2024 and gains one on 27 October, giving 23 and 25 hours;
// adding a fixed 24 hours would miss both.
TEST(QuantLocalMidnightTest, BeginsEveryDayAtItsFirstValidTime)
{
    struct Case {
        const char *zone;
        const char *local; // a local time in the day
        qint64 hours;      // the length of that day
        const char *start; // its start, local
    };
    for (const Case &c : std::vector<Case>{{"UTC", "2024-01-01T12:00:00", 24, "2024-01-01T00:00:00"},
                                           {"Europe/Berlin", "2024-03-31T12:00:00", 23, "2024-03-31T00:00:00"},
                                           {"Europe/Berlin", "2024-10-27T12:00:00", 25, "2024-10-27T00:00:00"},
                                           // Midnight itself is skipped: the day begins at one.
                                           {"America/Santiago", "2024-09-08T12:00:00", 23, "2024-09-08T01:00:00"}}) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.local);
        const QTimeZone zone(QByteArray(c.zone));
        ASSERT_TRUE(zone.isValid());
        const QDateTime local = QDateTime::fromString(QString::fromLatin1(c.local), Qt::ISODate);
        // The wall time is read in the case's zone before it becomes milliseconds, so the result
        // does not depend on the zone of the machine running the test.
        const qint64 start = quantLocalMidnight(QDateTime(local.date(), local.time(), zone).toMSecsSinceEpoch(), 0, zone);
        // ISO text may end in a zone offset; the first 19 characters are the date and time alone,
        // as the table writes them.
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(start, zone).toString(Qt::ISODate).left(19), QString::fromLatin1(c.start));
        EXPECT_EQ(quantLocalMidnight(start, 1, zone) - start, c.hours * kHour);
    }
}

// Builds an order through its JSON form, as a broker reply would. Type 0 comes out as a holding
// and type 1 as a pending order in the tests below. Giving a close time makes it a full close,
// with closeQty equal to qty. Coin 100 belongs to the usdt account the fixture selects and 0 to
// the usd one, so passing 0 makes an order of another account.
OrderItemDTO item(const char *id, qint64 type, std::optional<qint64> open, std::optional<qint64> close = {},
                  const char *qty = "5", qint64 coin = 100)
{
    JsonObject json = test::livePosition(QString::fromLatin1(id), QString::fromLatin1(qty), 1,
                                         QStringLiteral("EURUSD"), coin, 0);
    json.insert(QStringLiteral("orderType"), type);
    // A missing open time is written as an explicit null, so the key is present either way.
    json.insert(QStringLiteral("gmtOpen"), open ? JsonValue(*open) : JsonValue());
    if (close) {
        json.insert(QStringLiteral("gmtClose"), *close);
        json.insert(QStringLiteral("closePrice"), QStringLiteral("1.1"));
        json.insert(QStringLiteral("closeQty"), QString::fromLatin1(qty));
    }
    return OrderItemDTO::fromJson(json);
}

TEST(QuantMonitorOrderTest, KeysTimesJsonAndTheSixtySecondMatch)
{
    const qint64 t = 1'704'100'000'000;
    // With no recorded time and no execution key, a holding is keyed by its order id and timed by
    // its opening, while a close takes the history key and its close time. Once a record carries
    // its own key and time, these win over both.
    QuantMonitorOrder holding{item("7", 0, t), QuantMonitorOrderState::holding, {}, {}};
    EXPECT_EQ(holding.key(), QStringLiteral("7"));
    EXPECT_EQ(holding.orderTime(), t);
    // A closed order can't use the bare order id as its key, because one order may be closed in
    // several parts, and those parts must stay apart in a merge.
    QuantMonitorOrder closed{item("7", 0, t, t + 5000), QuantMonitorOrderState::closed, {}, {}};
    EXPECT_EQ(closed.key(), quantOrderHistoryKey(closed.item));
    EXPECT_EQ(closed.orderTime(), t + 5000);
    QuantMonitorOrder recorded{closed.item, QuantMonitorOrderState::closed, t + 9000, QStringLiteral("live-3")};
    EXPECT_EQ(recorded.key(), QStringLiteral("live-3"));
    EXPECT_EQ(recorded.orderTime(), t + 9000);

    // The round trip is compared as JSON, so a field lost while reading or writing shows up as a
    // difference.
    const QuantMonitorOrder back = QuantMonitorOrder::fromJson(recorded.toJson());
    EXPECT_EQ(back.toJson(), recorded.toJson());
    // Malformed stored data must fail with a FormatException and not turn into some default order:
    // first an item that is a number, then an empty item with a state named "open".
    EXPECT_THROW(QuantMonitorOrder::fromJson(JsonObject{{QStringLiteral("item"), 1}, {QStringLiteral("state"), QStringLiteral("closed")}}),
                 FormatException);
    EXPECT_THROW(QuantMonitorOrder::fromJson(JsonObject{{QStringLiteral("item"), JsonObject()}, {QStringLiteral("state"), QStringLiteral("open")}}),
                 FormatException);

    struct Case {
        const char *name;
        const char *tradeId, *tradeQty;
        qint64 closeAfter; // ms after the record's time
        bool matches;
    };
    // A record matches a trade with the same order id and the same quantity whose close lies
    // within sixty seconds either way. The gap behaves as if cut to whole seconds: 60,900 ms
    // counts as 60 and passes, 61,000 ms counts as 61 and fails.
    for (const Case &c : std::vector<Case>{{"same", "7", "5", 0, true},
                                           {"60.9 s later", "7", "5", 60'900, true},
                                           {"60.9 s earlier", "7", "5", -60'900, true},
                                           {"61 s later", "7", "5", 61'000, false},
                                           {"another order", "8", "5", 0, false},
                                           {"another quantity", "7", "5.0001", 0, false}}) {
        SCOPED_TRACE(c.name);
        QuantMonitorOrder record{item("7", 0, t), QuantMonitorOrderState::closed, t, QStringLiteral("k")};
        record.item.closeQty.reset(); // the quantity then comes from qty
        EXPECT_EQ(quantMonitorRecordMatches(record, item(c.tradeId, 0, t, t + c.closeAfter, c.tradeQty)), c.matches);
    }
}

// The merge takes held orders, the trade history and the model's own records, keeps those of coin
// 100 whose time falls in the day, and lists them newest first. The day includes its start and
// excludes its end, so A at exactly start is shown while L and the record Y, both at end, are not.
TEST(QuantMonitorTodayOrdersTest, MergeKeysDayBoundsAndCoins)
{
    constexpr qint64 start = 1'704'067'200'000;
    constexpr qint64 end = start + 24 * kHour;
    OrderItemDTO anonymous = item("X", 1, start + kHour);
    // Without an order id there is nothing to tell two entries apart by, so both copies must
    // survive the merge; dropping one could hide a real order.
    anonymous.orderId.reset();
    const OrderItemDTO closed = item("E", 0, start, start + 2 * kHour, "2");
    // A is listed twice and appears once, since both entries share an order id. U has coin 0 and
    // belongs to another account.
    const QList<OrderItemDTO> held{anonymous, anonymous, item("A", 0, start), item("A", 0, start + 5),
                                   item("U", 0, start + kHour, {}, "5", 0), item("L", 0, end)};
    // The same close listed twice, a partial close of the same order, and
    // a close before the day.
    const QList<OrderItemDTO> history{closed, closed, item("E", 0, start, start + 3 * kHour, "3"),
                                      item("P", 0, start - 2 * kHour, start - 1, "1")};
    // R has a recorded time but no execution key, and no trade in the history matches it. It must
    // still appear, at 4 h, or 14400 s.
    QuantMonitorOrder unkeyed{item("R", 0, start, {}, "1"), QuantMonitorOrderState::closed, start + 4 * kHour, {}};
    unkeyed.item.closeQty = Quantity(Decimal::fromInt64(1));
    // H is a record of an opening. Openings are shown through the held orders, so H does not
    // appear even though its time lies within the day.
    const QList<QuantMonitorOrder> records{
        unkeyed,
        {item("H", 0, start), QuantMonitorOrderState::holding, start + kHour, QStringLiteral("live-h")},
        {item("Y", 0, start), QuantMonitorOrderState::closed, end, QStringLiteral("live-y")}};
    QStringList shown;
    for (const QuantMonitorOrder &order : quantMonitorTodayOrders(held, history, records, 100, start, end))
        shown << (order.item.orderId ? order.item.orderId->text() : QStringLiteral("?")) + u'/'
                     + quantMonitorOrderStateName(order.state) + u'/' + QString::number((*order.orderTime() - start) / 1000);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("R/closed/14400"), QStringLiteral("E/closed/10800"),
                                  QStringLiteral("E/closed/7200"), QStringLiteral("?/pending/3600"),
                                  QStringLiteral("?/pending/3600"), QStringLiteral("A/holding/0")}));
}

// Runs the monitor against the fake broker in UTC, which makes a day 24 hours long and lets tests
// compute midnights by plain addition.
class QuantMonitorPositionsTest : public test::MonitorBackendFixture {
protected:
    void SetUp() override
    {
        MonitorBackendFixture::SetUp();
        now = clock.nowMs();
        today = quantLocalMidnight(now, 0, QTimeZone::utc());
        // The handlers read heldItems and history when a request arrives, not now. A test can
        // therefore change either list and see the change after the next load, without installing
        // a new handler.
        answer(QString::fromLatin1(test::kHeldOrdersPath), [this](const test::BrokerCall &, const Forward &) { return page(heldItems); });
        answer(QString::fromLatin1(kHistory), [this](const test::BrokerCall &, const Forward &) { return page(history); });
        store = std::make_unique<QuantModelOrderStore>(dir.filePath(QStringLiteral("support")));
        accounts = std::make_unique<QuantMonitorAccounts>(
            QuantMonitorAccounts::Options{.api = [this] { return api; }, .session = sessionStamp(), .bus = &bus});
        // The monitor is built from references to the accounts and the store, so both must outlive
        // it.
        monitor = std::make_unique<QuantMonitorPositions>(*accounts, *store,
                                                          QuantMonitorPositions::Options{.bus = &bus, .zone = QTimeZone::utc()});
    }
    void TearDown() override
    {
        // The monitor goes first because it refers to the accounts, and both go before the base
        // fixture takes down what they talk to.
        monitor.reset();
        accounts.reset();
        MonitorBackendFixture::TearDown();
    }
    static BackendResponse page(const QList<OrderItemDTO> &items)
    {
        JsonArray list;
        for (const OrderItemDTO &order : items)
            list.append(order.toJson());
        return success(JsonObject{{QStringLiteral("total"), qint64(items.size())}, {QStringLiteral("items"), list}});
    }
    // Brings the monitor to the state most tests start from: the usdt account selected, the day
    // known and its history loaded. Selecting the account starts the history load but doesn't
    // stand for its end, hence the wait.
    void ready()
    {
        test::runTask(accounts->loadAccounts());
        test::runTask(accounts->select(CoinType::usdt));
        ASSERT_TRUE(test::waitUntil([&] { return monitor->dayStart() && !monitor->historyLoading(); }));
    }
    QStringList todayKeys() const
    {
        QStringList keys;
        for (const QuantMonitorOrder &order : monitor->todayOrders())
            keys << order.item.orderId->text() + u'/' + quantMonitorOrderStateName(order.state);
        return keys;
    }
    // Tries a close and returns the failure as text, or an empty string if the request went
    // through. The position carries nothing but its id, so a quantity check can't rest on what the
    // caller passes and has to use the holding the monitor knows.
    QString closeFailure(const char *id, const char *quantity)
    {
        OrderItemDTO position;
        position.orderId = OrderId(QString::fromLatin1(id));
        try {
            test::runTask(monitor->closePosition(position, Decimal::parse(QString::fromLatin1(quantity))));
        } catch (const StateError &error) {
            return error.message();
        } catch (const std::exception &error) {
            return exceptionText(error);
        }
        return {};
    }
    QStringList notes() const { return actions; }
    // Collects the title of each new last action, with "!" added when it carries an error.
    // Listeners also run for changes that are no action, so the sequence number decides whether
    // the action is new; without it one action would be noted several times.
    void watchNotes()
    {
        noting = monitor->subscribe([this] {
            const auto &last = monitor->lastAction();
            if (last && last->seq != seenSeq) {
                seenSeq = last->seq;
                actions << last->title + (last->error ? QStringLiteral("!") : QString());
            }
        });
    }

    qint64 now = 0;
    qint64 today = 0;
    QList<OrderItemDTO> heldItems;
    QList<OrderItemDTO> history;
    std::unique_ptr<QuantModelOrderStore> store;
    std::unique_ptr<QuantMonitorAccounts> accounts;
    std::unique_ptr<QuantMonitorPositions> monitor;
    Subscription noting;
    QStringList actions;
    qint64 seenSeq = 0;
};

TEST_F(QuantMonitorPositionsTest, TodaysOrdersMergeHoldingsHistoryAndUnmatchedModelCloses)
{
    const qint64 t = now + kHour;
    // The model's closes are recorded 40 s after the trade's own close.
    clock.advanceBy(std::chrono::milliseconds(kHour + 40'000));
    // C was opened an hour before today: it still counts as a position but is left out of today's
    // orders. B is pending, so it is the other way round.
    heldItems = {item("A", 0, t), item("B", 1, t + 1000), item("C", 0, today - kHour), item("D", 0, t, {}, "5", 0)};
    // E closes at t + 10 s and the records below are made with the clock at t + 40 s. That gap is
    // within the sixty-second match, so the record and the trade count as one close. F closed
    // before the day began.
    history = {item("E", 0, t, t + 10'000, "2"), item("F", 0, today - 2 * kHour, today - kHour, "2")};
    ready();
    EXPECT_EQ(monitor->positions().size(), 2); // A and C; B is pending, D of usd
    test::runTask(monitor->bindExecutionModel(QStringLiteral("P1")));
    // A close the history shows (within 60 s), one it does not, and an opening.
    OrderItemDTO shown = item("E", 0, t, {}, "2");
    // The second argument is the closed quantity; passing none, as for live-3, records an opening.
    test::runTask(monitor->recordExecution(shown, Quantity::parse(u"2"), QStringLiteral("live-1")));
    test::runTask(monitor->recordExecution(item("G", 0, t, {}, "1"), Quantity::parse(u"1"), QStringLiteral("live-2")));
    test::runTask(monitor->recordExecution(item("A", 0, t), std::nullopt, QStringLiteral("live-3")));
    // Newest first: G at its recorded time, E at the trade's close, B opened at t + 1 s, A at t. E
    // appears once although both the history and a record hold it, and A's recorded opening adds
    // no second line.
    EXPECT_EQ(todayKeys(), (QStringList{QStringLiteral("G/closed"), QStringLiteral("E/closed"), QStringLiteral("B/pending"),
                                        QStringLiteral("A/holding")}));
    // The matched record carries the server's data for the trade.
    ASSERT_EQ(monitor->executions().size(), 3);
    // The record was made from an order without a close price, so a price here can come from the
    // matching trade alone. The key stays the one the record was made with.
    EXPECT_EQ(monitor->executions().first().item.closePrice, history.first().closePrice);
    EXPECT_EQ(monitor->executions().first().executionKey, QStringLiteral("live-1"));
    // executions() starts with the oldest record, recentExecutions() with the newest, here the
    // opening live-3.
    EXPECT_EQ(monitor->recentExecutions().first().state, QStringLiteral("holding"));
}

TEST_F(QuantMonitorPositionsTest, ClosesArePendingUntilVerifiedAndRejectionsEndThem)
{
    heldItems = {item("A", 0, now), item("B", 0, now), item("C", 0, now)};
    ready();
    watchNotes();
    // Zero, more than the 5 held, and an order that isn't held are refused with the same message
    // before anything is sent, which the empty call list confirms.
    EXPECT_EQ(closeFailure("A", "0"), QStringLiteral("平仓数量必须大于 0 且不能超过当前持仓"));
    EXPECT_EQ(closeFailure("A", "6"), QStringLiteral("平仓数量必须大于 0 且不能超过当前持仓"));
    EXPECT_EQ(closeFailure("Z", "1"), QStringLiteral("平仓数量必须大于 0 且不能超过当前持仓"));
    EXPECT_TRUE(callsOf(QString::fromLatin1(kClose)).isEmpty());

    // Accepted: pending until the positions show the smaller holding.
    answerData(QString::fromLatin1(kClose), true);
    EXPECT_EQ(closeFailure("A", "3"), QString());
    EXPECT_TRUE(monitor->closing(OrderId(QStringLiteral("A"))));
    // One unit would fit the holding, but while a close is pending a second one is refused, so the
    // same units can't be sold twice.
    EXPECT_EQ(closeFailure("A", "1"), QStringLiteral("平仓请求已提交，等待成交确认"));
    // Closing 3 of 5 leaves 2, and seeing that holding is what ends the pending state; the
    // broker's acceptance alone does not.
    heldItems[0] = item("A", 0, now, {}, "2");
    test::runTask(monitor->refresh());
    EXPECT_FALSE(monitor->closing(OrderId(QStringLiteral("A"))));

    // Refused in the body: removed at once, with the server's words or ours.
    answer(QString::fromLatin1(kClose), [](const test::BrokerCall &, const Forward &) {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), false}, {QStringLiteral("msg"), QStringLiteral(" ")}});
    });
    // The blank message counts as none, so the monitor's own wording is shown. A clear refusal
    // means nothing was closed, and the position can be tried again at once, as the next attempt
    // on B does.
    EXPECT_EQ(closeFailure("B", "5"), QStringLiteral("交易服务未接受平仓请求。"));
    EXPECT_FALSE(monitor->closing(OrderId(QStringLiteral("B"))));
    answer(QString::fromLatin1(kClose), [](const test::BrokerCall &, const Forward &) {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 7}, {QStringLiteral("msg"), QStringLiteral("保证金不足")}});
    });
    EXPECT_NE(closeFailure("B", "5"), QString());
    EXPECT_FALSE(monitor->closing(OrderId(QStringLiteral("B"))));

    // The reply is lost: still pending, and not verified while the held
    // orders fail to load.
    answerData(QString::fromLatin1(kClose), true);
    // The order reaches the broker but its reply does not come back. The outcome is unknown, so
    // the position must stay pending: freeing it could lead to a second close of the same holding.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::drop;
    answer(QString::fromLatin1(test::kHeldOrdersPath), [](const test::BrokerCall &, const Forward &) {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 5}, {QStringLiteral("msg"), QStringLiteral("busy")}});
    });
    EXPECT_NE(closeFailure("C", "5"), QString());
    EXPECT_TRUE(monitor->closing(OrderId(QStringLiteral("C"))));
    // C is now gone on the broker's side, but the failing request can't show that. A failed load
    // must not be taken for proof that the position has closed.
    heldItems.removeLast();
    test::runTask(monitor->refresh());
    EXPECT_TRUE(accounts->ordersError());
    EXPECT_TRUE(monitor->closing(OrderId(QStringLiteral("C"))));
    answer(QString::fromLatin1(test::kHeldOrdersPath), [this](const test::BrokerCall &, const Forward &) { return page(heldItems); });
    test::runTask(monitor->refresh());
    EXPECT_FALSE(monitor->closing(OrderId(QStringLiteral("C"))));

    // Per position: A is submitted, accepted and verified; B is submitted and rejected twice; C is
    // submitted, left unverified and verified later. The closes refused before sending, three for
    // quantity and one for being pending, leave no entry.
    EXPECT_EQ(notes(), (QStringList{QStringLiteral("提交平仓"), QStringLiteral("平仓请求已接受"), QStringLiteral("平仓已核验"),
                                    QStringLiteral("提交平仓"), QStringLiteral("平仓请求被拒绝!"), QStringLiteral("提交平仓"),
                                    QStringLiteral("平仓请求被拒绝!"), QStringLiteral("提交平仓"), QStringLiteral("平仓结果待核验!"),
                                    QStringLiteral("平仓已核验")}));
    // The quantity travels as a string, not as a JSON number.
    EXPECT_EQ(callsOf(QString::fromLatin1(kClose)).first().body.toObject().value(u"qty"), JsonValue(QStringLiteral("3")));
}

TEST_F(QuantMonitorPositionsTest, RecordsRestoreSaveOnceAndAFailedReadBlocksSaving)
{
    ready();
    // Saved by one monitor, restored by the next.
    test::runTask(monitor->bindExecutionModel(QStringLiteral("P1")));
    test::runTask(monitor->recordExecution(item("A", 0, now), std::nullopt, QStringLiteral("live-1")));
    // Recording the same execution key again adds nothing, so a repeated report of one execution
    // is harmless.
    test::runTask(monitor->recordExecution(item("A", 0, now), std::nullopt, QStringLiteral("live-1")));
    EXPECT_EQ(monitor->executions().size(), 1);
    EXPECT_FALSE(monitor->executionsError());
    const QuantModelOrderScope scope{QStringLiteral("W100001"), 100, QStringLiteral("P1")};
    EXPECT_EQ(test::runTask(store->load(scope)).size(), 1);
    // The new monitor is built before the old one is destroyed by the assignment. It starts
    // without records, and binding the model is what loads them from the store.
    monitor = std::make_unique<QuantMonitorPositions>(*accounts, *store, QuantMonitorPositions::Options{.bus = &bus, .zone = QTimeZone::utc()});
    test::runTask(monitor->bindExecutionModel(QStringLiteral("P1")));
    ASSERT_EQ(monitor->executions().size(), 1);
    EXPECT_EQ(monitor->executions().first().executionKey, QStringLiteral("live-1"));

    // Another account or project while recording.
    OrderItemDTO usd = item("U", 0, now, {}, "1", 0);
    // Records are filed by account, coin and model. An order of coin 0 doesn't belong to the
    // selected account, so it is refused instead of landing in the wrong file.
    EXPECT_THROW(test::runTask(monitor->recordExecution(usd, std::nullopt, QStringLiteral("live-9"))), StateError);

    // A damaged file: nothing read, records kept in memory, no save.
    const QuantModelOrderScope other{QStringLiteral("W100001"), 100, QStringLiteral("P2")};
    // Opening a file for writing doesn't create its directory, and nothing has been saved for P2
    // yet.
    QDir().mkpath(QFileInfo(store->file(other)).path());
    QFile damaged(store->file(other));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{not json");
    // Closing flushes the text to disk, so the bind below reads the damaged content and not an
    // empty file.
    damaged.close();
    test::runTask(monitor->bindExecutionModel(QStringLiteral("P2")));
    EXPECT_FALSE(monitor->executionsWritable());
    ASSERT_TRUE(monitor->executionsError());
    EXPECT_TRUE(monitor->executionsError()->startsWith(QStringLiteral("模型订单本地读取失败：")));
    try {
        // After a failed read the monitor doesn't know what the file holds. Saving would replace
        // it, so the call fails with the read error and the bytes checked at the end are still the
        // original ones.
        test::runTask(monitor->recordExecution(item("A", 0, now), std::nullopt, QStringLiteral("live-2")));
        ADD_FAILURE() << "the record was saved";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), *monitor->executionsError());
    }
    EXPECT_EQ(monitor->executions().size(), 1);
    QFile kept(store->file(other));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{not json"));
}

TEST_F(QuantMonitorPositionsTest, TheDayMovesOnAtLocalMidnightOfTheClock)
{
    history = {item("E", 0, now, now + 1000, "2")};
    ready();
    ASSERT_EQ(monitor->tradeHistory().size(), 1);
    ASSERT_EQ(monitor->dayStart(), today);
    const qsizetype before = callsOf(QString::fromLatin1(kHistory)).size();
    const JsonObject asked = callsOf(QString::fromLatin1(kHistory)).last().body.toObject().value(u"query").toObject();
    // Emptied before the clock moves, so an empty trade history later proves that a new load took
    // place.
    history.clear();
    // Stops one millisecond short of the next midnight, where no request may go out; the single
    // millisecond added afterwards must start the new day.
    clock.advanceBy(std::chrono::milliseconds(today + 24 * kHour - clock.nowMs() - 1));
    settle();
    EXPECT_EQ(callsOf(QString::fromLatin1(kHistory)).size(), before);
    clock.advanceBy(std::chrono::milliseconds(1));
    ASSERT_TRUE(test::waitUntil([&] { return monitor->dayStart() == today + 24 * kHour && !monitor->historyLoading(); }));
    EXPECT_TRUE(monitor->tradeHistory().isEmpty());
    const JsonObject next = callsOf(QString::fromLatin1(kHistory)).last().body.toObject().value(u"query").toObject();
    // The new request asks from another start time but keeps the coin of the selected account.
    EXPECT_NE(next.value(u"startTime"), asked.value(u"startTime"));
    EXPECT_EQ(next.value(u"coinType"), JsonValue(100));
}

TEST_F(QuantMonitorPositionsTest, PushedFloatsFollowPositionsAndASwitchReloadsTheHistory)
{
    heldItems = {item("A", 0, now)};
    ready();
    WsProfitFloatResponse push;
    push.orderId = OrderId(QStringLiteral("A"));
    push.profitFloat = Money(Decimal::parse(u"4.5"), Coin());
    bus.fire(ProfitFloatEvent(push));
    // A push for an order that isn't held must not disturb the value kept for A.
    push.orderId = OrderId(QStringLiteral("nope"));
    bus.fire(ProfitFloatEvent(push));
    settle();
    EXPECT_EQ(monitor->floating(heldItems.first()), Decimal::parse(u"4.5"));
    const qsizetype before = callsOf(QString::fromLatin1(kHistory)).size();
    test::runTask(accounts->select(CoinType::usd));
    // historyLoading() may still be false just after the switch, so the wait also demands a new
    // request; otherwise it could end on the old history.
    ASSERT_TRUE(test::waitUntil([&] { return callsOf(QString::fromLatin1(kHistory)).size() > before && !monitor->historyLoading(); }));
    EXPECT_EQ(callsOf(QString::fromLatin1(kHistory)).last().body.toObject().value(u"query").toObject().value(u"coinType"), JsonValue(0));
    // A belongs to the usdt account, so its pushed value must not survive the switch to usd.
    EXPECT_FALSE(monitor->floating(heldItems.first()) == Decimal::parse(u"4.5"));
}

// Profit pushes come many times a second for every position, and the
// wallet's every second: a position's is told to the float listeners alone,
// the wallet's to neither, so the run log, which follows the rest, reads
// neither the positions nor today's orders for them.
TEST_F(QuantMonitorPositionsTest, ProfitPushesAreToldOnlyToTheFloatListenersAndTheLogReadsNothing)
{
    heldItems = {item("A", 0, now), item("B", 0, now)};
    ready();
    QuantMonitorLogs::Followed<QuantMonitorLogsPositions> followed = quantMonitorLogsPositions(*monitor);
    int reads = 0;
    // The capture copies the original reader before followed.read is replaced. Calling
    // followed.read from inside the wrapper would make it call itself.
    followed.read = [&reads, read = followed.read] {
        ++reads;
        return read();
    };
    // The log is given the positions alone, so any read counted here comes from following the
    // monitor. The counter isn't reset afterwards: building the log must not read either.
    QuantMonitorLogs logs(QuantMonitorLogs::Options{.account = {}, .positions = followed, .product = {}, .bus = &bus});
    int changes = 0;
    const Subscription changed = monitor->subscribe([&changes] { ++changes; });
    QStringList floated;
    const Subscription floatWatch = monitor->subscribeFloats([&floated](const QString &orderId) { floated << orderId; });
    const qsizetype entries = logs.logs().size();
    WsProfitFloatResponse push;
    for (const auto &[id, profit] : {std::pair{"A", "1.5"}, {"B", "-2"}, {"A", "3"}, {"nope", "9"}}) {
        push.orderId = OrderId(QString::fromLatin1(id));
        push.profitFloat = Money(Decimal::parse(QString::fromLatin1(profit)), Coin());
        bus.fire(ProfitFloatEvent(push));
    }
    // The wallet's profit moves with them: the account's figures change,
    // nothing the positions show.
    WsProfitFloatResponse wallet;
    wallet.usdtFloat = Money(Decimal::parse(u"2.5"), Coin::usdt());
    bus.fire(WalletProfitFloatEvent(wallet));
    settle();
    // Shows that the wallet push did arrive, so the zero counts below mean it was not passed on
    // and not that it was lost.
    ASSERT_EQ(accounts->floating(), Decimal::parse(u"2.5"));
    EXPECT_EQ(floated, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")})) << "one notice a push for an open position, none for another order";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(logs.logs().size(), entries);
    // The last push for an order wins: A went from 1.5 to 3.
    EXPECT_EQ(monitor->floating(heldItems[0]), Decimal::parse(u"3"));
    EXPECT_EQ(monitor->floating(heldItems[1]), Decimal::parse(u"-2"));
    // Any other change is still told to both kinds of reader.
    monitor->selectTab(true);
    // Proves that the listener and the log are still connected; without it, the zero counts above
    // would also hold for a broken subscription.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reads, 1);
    logs.dispose();
}

// The bus carries every price tick: the monitor passes them over without a
// session check (it cost each tick while the run monitor was hidden).
TEST_F(QuantMonitorPositionsTest, PriceTicksOnTheBusAskNothingOfTheSession)
{
    int checks = 0;
    // A second accounts object with a counting session callback. The fixture's own monitor hears
    // the same bus but uses another callback, so it doesn't add to the count.
    QuantMonitorAccounts counted(QuantMonitorAccounts::Options{
        .api = [this] { return api; }, .session = [this, &checks] { ++checks; return session; }, .bus = &bus});
    QuantMonitorPositions watched(counted, *store, QuantMonitorPositions::Options{.bus = &bus, .zone = QTimeZone::utc()});
    settle();
    // Start-up may check the session too, so the baseline is taken once that work has settled.
    const int before = checks;
    MarketQuoteItem quote;
    quote.ticker = QStringLiteral("BTCUSDT");
    for (int tick = 0; tick < 5; ++tick)
        bus.fire(MarketQuoteEvent(quote));
    settle();
    EXPECT_EQ(checks, before);
}

} // namespace
} // namespace tavrin
