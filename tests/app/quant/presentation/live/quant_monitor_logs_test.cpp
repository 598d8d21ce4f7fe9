/*
 * Runs the live log against fake account, position and product monitors and an event bus, and
 * checks the lines it writes. A test edits the fixture's state, notifies the matching listener
 * list or fires an event, then takes the new lines with fresh(). The log compares what it reads
 * with what it has already told, so many steps notify twice and expect one line. The first test
 * covers the buffer itself: cutting, cap, numbering and clearing. The last counts how often price
 * ticks make the log read the account.
 */
#include "app/quant/presentation/live/quant_monitor_logs.h"

#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/utils/event_bus/event_bus.h"
#include "live_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace tavrin {
namespace {

// Type 0 shows up in the expected lines as a position and type 1 as a pending order. The coin
// defaults to 100, the one selectUsdt() picks; an order with another coin does not belong to that
// account.
OrderItemDTO held(const char *id, const char *quantity, qint64 type, qint64 coin = 100)
{
    JsonObject json = test::livePosition(QString::fromUtf8(id), QString::fromUtf8(quantity), 1,
                                         QStringLiteral("BTCUSDT"), coin);
    json.insert(QStringLiteral("orderType"), type);
    return OrderItemDTO::fromJson(json);
}

OrderFocusCloseSuccessEvent forcedClose(const char *orderId)
{
    OrderFocusCloseDTO data;
    data.orderId = QString::fromUtf8(orderId);
    return OrderFocusCloseSuccessEvent(data);
}

// Each call makes a new pointer, so an equal list still arrives as a different object, as after a
// reload.
std::shared_ptr<const QList<OrderItemDTO>> listOf(QList<OrderItemDTO> items)
{
    return std::make_shared<const QList<OrderItemDTO>>(std::move(items));
}

QStringList lines(const std::vector<const char *> &list)
{
    QStringList result;
    for (const char *line : list)
        result << QString::fromUtf8(line);
    return result;
}

// The three monitors as the log reads them; `changed` tells it.
class RunLog {
public:
    RunLog()
    {
        log = std::make_unique<QuantMonitorLogs>(QuantMonitorLogs::Options{
            .account = {[this] { return account; }, followOf(accountChanges)},
            .positions = {[this] { return positions; }, followOf(positionChanges)},
            .product = {[this] { return product; }, followOf(productChanges)},
            .bus = &bus,
            .now = [] { return QDateTime(QDate(2024, 5, 6), QTime(9, 30, 0, 250)); }});
        heard = log->subscribe([this] { ++notified; });
    }
    // Keeps a reference to the list, so the list has to outlive the log that subscribes through
    // it. Static, because the last test builds a second log with it.
    static std::function<Subscription(std::function<void()>)> followOf(ListenerList<> &list)
    {
        return [&list](std::function<void()> listener) { return list.subscribe(std::move(listener)); };
    }
    // The entries added since the last call, as "title|message", "!" marking errors.
    QStringList fresh()
    {
        // `read` is an index into the current entries, so this works only while none are dropped:
        // after clear() or beyond 1000 entries it would skip lines. The first test does both and
        // therefore looks at logs() directly.
        QStringList result;
        for (qsizetype i = read; i < log->logs().size(); ++i) {
            const QuantReplayLog &entry = log->logs().at(i);
            result << (entry.error ? QStringLiteral("!") : QString()) + entry.title + u'|' + entry.message;
        }
        read = log->logs().size();
        return result;
    }
    // Changes only coin, label and readiness. Wallet, orders and errors set beforehand stay and
    // are seen by the same notification, so a test can prepare them first.
    void selectUsdt(bool ready)
    {
        account.coinCode = 100;
        account.label = QStringLiteral("USDT");
        account.ready = ready;
        accountChanges.notify();
    }

    QuantMonitorLogsAccount account;
    QuantMonitorLogsPositions positions;
    QuantMonitorLogsProduct product;
    ListenerList<> accountChanges;
    ListenerList<> positionChanges;
    ListenerList<> productChanges;
    EventBus bus;
    // Declared after the state, the listener lists and the bus it points to, so it is destroyed
    // before them.
    std::unique_ptr<QuantMonitorLogs> log;
    int notified = 0;
    qsizetype read = 0;
    Subscription heard;
};

TEST(QuantMonitorLogs, EntriesAreCutToOneLineKeptToAThousandAndNumberedForever)
{
    RunLog run;
    const QString twoThousand(2000, u'x');
    // The emoji takes two UTF-16 units, so they sit at positions 2000 and 2001. A plain cut at
    // 2000 would keep half of it; the expected message stops at 1999 characters and adds the
    // ellipsis.
    const QString pairAtTheCut = QString(1999, u'y') + QStringLiteral("\U0001F600");
    struct Case {
        const char *name;
        QString title;
        QString text;
        QString title2;
        QString message;
    };
    const std::vector<Case> cases = {
        {"2000 characters stay whole", QStringLiteral("t"), twoThousand, QStringLiteral("t"), twoThousand},
        {"2001 are cut with an ellipsis", QStringLiteral("t"), twoThousand + u'z', QStringLiteral("t"),
         twoThousand + u'…'},
        {"a pair of surrogates is never split", QStringLiteral("t"), pairAtTheCut + u'z', QStringLiteral("t"),
         QString(1999, u'y') + u'…'},
        {"runs of line breaks become one blank, the title keeps its own", QStringLiteral("a\nb"),
         QStringLiteral("one\r\n\rtwo\nthree"), QStringLiteral("a\nb"), QStringLiteral("one two three")},
    };
    for (const Case &c : cases) {
        run.log->add(QuantReplayLogCategory::order, c.title, c.text);
        // The reference is used up before the next add(), which can move the list's storage.
        const QuantReplayLog &entry = run.log->logs().back();
        EXPECT_EQ(entry.title, c.title2) << c.name;
        EXPECT_EQ(entry.message, c.message) << c.name;
    }
    const QuantReplayLog &first = run.log->logs().front();
    EXPECT_EQ(first.id, QStringLiteral("live-1"));
    // The fixture's clock stands at 09:30:00.250; the milliseconds are not shown.
    EXPECT_EQ(first.time, QStringLiteral("2024-05-06 09:30:00"));
    EXPECT_EQ(first.barIndex, -1);
    EXPECT_EQ(first.sequence, 1);
    EXPECT_EQ(first.category, QuantReplayLogCategory::order);

    // The four cases above took numbers 1 to 4, so this starts at 5; a case more or less shifts
    // it. Entry 1001 exceeds the cap of 1000 and pushes out live-1, leaving live-2 in front.
    for (int n = 5; n <= 1001; ++n)
        run.log->add(QuantReplayLogCategory::runtime, QStringLiteral("t"), QStringLiteral("m"), n == 1001);
    ASSERT_EQ(run.log->logs().size(), 1000);
    EXPECT_EQ(run.log->logs().front().id, QStringLiteral("live-2"));
    EXPECT_EQ(run.log->logs().back().id, QStringLiteral("live-1001"));
    EXPECT_TRUE(run.log->logs().back().error);

    run.notified = 0;
    run.log->clear();
    run.log->clear();
    EXPECT_EQ(run.notified, 1) << "clearing an empty log tells nobody";
    run.log->add(QuantReplayLogCategory::runtime, QStringLiteral("t"), QStringLiteral("m"));
    // Numbering goes on after clear(): 1001 entries were made before, so this one is 1002 and no
    // id comes back.
    EXPECT_EQ(run.log->logs().back().id, QStringLiteral("live-1002"));

    run.log->setCategory(QuantReplayLogCategory::order, false);
    EXPECT_EQ(run.log->visibleCategories(),
              (std::set{QuantReplayLogCategory::runtime, QuantReplayLogCategory::position}));
    run.log->dispose();
    run.log->add(QuantReplayLogCategory::runtime, QStringLiteral("t"), QStringLiteral("m"));
    // The one entry is the one added after clear(): hiding a category removes nothing, and add()
    // after dispose() records nothing.
    EXPECT_EQ(run.log->logs().size(), 1);
}

TEST(QuantMonitorLogs, AccountChangesAreLoggedOnceEach)
{
    RunLog run;
    EXPECT_TRUE(run.fresh().isEmpty()) << "no account, no product: nothing";
    run.selectUsdt(false);
    // Two notifications with the same error give one line. Once it has been cleared, the same text
    // in ordersError is a new failure, hence two identical lines below.
    run.account.error = QStringLiteral("boom");
    run.accountChanges.notify();
    run.accountChanges.notify();
    run.account.error.reset();
    run.accountChanges.notify();
    run.account.ordersError = QStringLiteral("boom");
    run.accountChanges.notify();
    run.account.ordersError.reset();
    EXPECT_EQ(run.fresh(), lines({"读取账户|USDT", "!账户读取失败|USDT · boom", "!账户读取失败|USDT · boom"}));

    run.account.wallet = std::make_shared<int>(1);
    run.account.balance = QStringLiteral("1000");
    run.account.floating = QStringLiteral("-3.5");
    // The order "usd" has coin 0 and is left out while coin 100 is selected: the single pending
    // order is o2, and the later list without "usd" reports only o6 as gone.
    run.account.orders = listOf({held("o1", "2", 0), held("o2", "1", 1), held("usd", "1", 0, 0), held("o6", "1", 0)});
    run.positions.positions = 2;
    run.selectUsdt(true);
    EXPECT_EQ(run.fresh(), lines({"账户已更新|USDT · 余额 1000 · 可用 — · 浮动盈亏 -3.5",
                                  "持仓已读取|USDT · 2 笔持仓 · 1 笔挂单"}));
    run.account.orders = listOf(*run.account.orders);
    run.accountChanges.notify();
    EXPECT_TRUE(run.fresh().isEmpty()) << "a reload of the same orders says nothing";

    // Each order shows one kind of difference by id: o1 goes from 2 to 3, o2 turns from pending
    // into a position, o4 is new, and o6 is missing.
    run.account.orders = listOf({held("o1", "3", 0), held("o2", "1", 0), held("o4", "5", 1)});
    run.accountChanges.notify();
    EXPECT_EQ(run.fresh(), lines({"持仓数量变化|USDT · BTCUSDT · o1 · 2 → 3",
                                  "持仓已确认|USDT · BTCUSDT · o2 · 数量 1 · 价格 100.5",
                                  "新增挂单|USDT · BTCUSDT · o4 · 数量 5 · 价格 100.5",
                                  "已移出当前订单|USDT · BTCUSDT · o6"}));

    // o1 is still in the list and gets its line; o6 left it in the step before, so its notice adds
    // nothing. The timeout without a text falls back to a standard wording.
    run.bus.fire(forcedClose("o1"));
    run.bus.fire(forcedClose("o6"));
    run.bus.fire(OrderCreateTimeoutEvent());
    run.bus.fire(OrderCreateTimeoutEvent(QStringLiteral("余额不足")));
    // Delivers what is queued for this thread, so the notices have reached the log before the
    // lines are compared.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(run.fresh(), lines({"强制平仓通知|USDT · o1 · —", "!交易服务通知|下单结果未确认（通知未提供账户标识）",
                                  "!交易服务通知|余额不足（通知未提供账户标识）"}));

    // No listener is notified of this change, so the log has to look at the account when the
    // notice arrives rather than rely on what it last saw.
    run.account.ready = false;
    run.bus.fire(OrderCreateTimeoutEvent());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(run.fresh().isEmpty()) << "notices count only while the account is ready";

    // The position count still comes from the positions monitor, which says 2. Pending orders are
    // counted from the list, where o4 has coin 100, so there are none for coin 0.
    run.account.coinCode = 0;
    run.account.label = QStringLiteral("USD");
    run.account.ready = true;
    run.accountChanges.notify();
    EXPECT_EQ(run.fresh(), lines({"读取账户|USD", "账户已更新|USD · 余额 1000 · 可用 — · 浮动盈亏 -3.5",
                                  "持仓已读取|USD · 2 笔持仓 · 0 笔挂单"}))
        << "another account starts over: its wallet record and list are read as new";
}

TEST(QuantMonitorLogs, PositionsAndProductsAreLoggedOnceEach)
{
    RunLog run;
    run.account.wallet = std::make_shared<int>(1);
    run.selectUsdt(true);
    // Drops the lines of the account selection, so the checks below see only positions and
    // products.
    run.fresh();

    OrderItemDTO closed = held("c1", "2", 0);
    closed.closePrice = Price::parse(u"101");
    closed.profit = Money(Decimal::parse(QByteArrayView("1")), Coin());
    OrderItemDTO modelClose = held("m1", "2", 0);
    // The first list is summed up as 3 records, without a line for the closed c1. A close that
    // joins later, like c2 below, gets its own.
    run.positions.todayOrders = {{true, false, closed}, {true, true, modelClose}, {false, false, held("o1", "1", 0)}};
    run.positions.executionsError = QStringLiteral("disk full");
    run.positions.lastAction = QuantMonitorLogsPositions::Action{1, QStringLiteral("平仓已提交"), QStringLiteral("o1"), false};
    run.positionChanges.notify();
    run.positionChanges.notify();
    EXPECT_EQ(run.fresh(), lines({"!模型订单本地保存异常|USDT · disk full", "平仓已提交|o1", "今日订单已读取|USDT · 3 条记录"}));

    OrderItemDTO second = held("c2", "1", 0);
    // No profit is set here, so the line shows a dash in its place.
    second.closePrice = Price::parse(u"99");
    run.positions.todayOrders.append({true, false, second});
    run.positions.historyError = QStringLiteral("timeout");
    run.positionChanges.notify();
    run.positions.historyError.reset();
    run.positionChanges.notify();
    EXPECT_EQ(run.fresh(), lines({"!订单历史读取失败|USDT · timeout", "平仓已确认|USDT · BTCUSDT · c2 · 成交价 99 · 盈亏 —"}));

    run.product.error = QStringLiteral("no detail");
    run.productChanges.notify();
    run.productChanges.notify();
    run.product.error.reset();
    run.product.chosen = QuantMonitorLogsProduct::Chosen{2, QStringLiteral("crypto"), QStringLiteral("BTCUSDT")};
    run.productChanges.notify();
    run.productChanges.notify();
    // Losing the choice makes the log forget it: the same product chosen again is told again,
    // while the repeated notification above was not.
    run.product.chosen.reset();
    run.productChanges.notify();
    run.product.chosen = QuantMonitorLogsProduct::Chosen{2, QStringLiteral("crypto"), QStringLiteral("BTCUSDT")};
    run.productChanges.notify();
    EXPECT_EQ(run.fresh(), lines({"!产品读取失败|USDT · no detail", "交易产品已选择|USDT · crypto · BTCUSDT",
                                  "交易产品已选择|USDT · crypto · BTCUSDT"}));

    run.log->selectModel(QStringLiteral("均线"));
    EXPECT_EQ(run.fresh(), lines({"选择模型|USDT · 均线"}));
}

// The bus carries every price tick: the log reads the account only for the
// notices it logs (each read cost a tick while the run monitor was hidden),
// and still logs those.
TEST(QuantMonitorLogs, PriceTicksOnTheBusReadNothing)
{
    RunLog run;
    run.selectUsdt(true);
    run.fresh();
    int reads = 0;
    // Lets go of the first log before it is replaced, so the handle does not outlive the object it
    // came from.
    run.heard = Subscription();
    run.log = std::make_unique<QuantMonitorLogs>(QuantMonitorLogs::Options{
        .account = {[&run, &reads] { ++reads; return run.account; }, RunLog::followOf(run.accountChanges)},
        .positions = {[&run] { return run.positions; }, RunLog::followOf(run.positionChanges)},
        .product = {[&run] { return run.product; }, RunLog::followOf(run.productChanges)},
        .bus = &run.bus});
    // Skips whatever the new log wrote while it was built; fresh() then returns only what the bus
    // causes.
    run.read = run.log->logs().size();
    // Building the log may already have read the account, so the test compares against this count
    // and not against 0.
    const int before = reads;
    MarketQuoteItem quote;
    quote.ticker = QStringLiteral("BTCUSDT");
    for (int tick = 0; tick < 5; ++tick)
        run.bus.fire(MarketQuoteEvent(quote));
    // Flushed before counting, otherwise ticks still waiting in the queue would pass unnoticed.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reads, before);
    // The counterpart to the ticks: a notice that is logged still gets through, so the unchanged
    // count does not come from a log deaf to the bus.
    run.bus.fire(OrderCreateTimeoutEvent(QStringLiteral("no answer")));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(run.fresh(), lines({"!交易服务通知|no answer（通知未提供账户标识）"}));
}

} // namespace
} // namespace tavrin
