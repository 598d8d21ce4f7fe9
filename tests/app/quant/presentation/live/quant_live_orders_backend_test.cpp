/*
 * Runs order execution against a local back end and compares exact request bytes, the journal, the
 * run's state and the log. A snapshot comes first: it reads the wallet and the held orders,
 * settles or refuses what an earlier order left pending, and verifies protections. An intent then
 * stands in the journal before its reply arrives, is confirmed by reading the account again, and
 * is recorded. If the outcome stays unclear, the pending entry blocks further orders. Scripted
 * answers alter single operations to produce refusals, false acceptances and inconsistent data.
 */
#include "app/quant/presentation/live/quant_live_orders.h"

#include "app/utils/json/json_writer.h"
#include "live_fixtures.h"
#include "live_run_fixture.h"
#include "support/test_support.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The operation names serve both to look up recorded calls and to attach scripted answers, so they
// must match the back end's names exactly.
const QString kCreate = QStringLiteral("order/create-order");
const QString kClose = QStringLiteral("order/close-order");
const QString kModify = QStringLiteral("order/modify-stop-profit-loss");
const QString kDetail = QStringLiteral("market/ticker-detail");

class QuantLiveOrdersBackendTest : public test::LiveRunFixture {
protected:
    // Passes the run's generation as it is at the time of the call. The result is the error text,
    // empty when the intent went through, which includes an intent that was skipped with a log
    // line.
    QString execute(const QuantLiveIntent &intent)
    {
        return drive(QuantLiveOrders::execute(run, intent, run->runGeneration));
    }
    QString snapshot() { return drive(QuantLiveOrders::refreshSnapshot(run)); }
    // Raw bytes and not parsed JSON, so field order, nulls and the text of decimals are part of
    // what the tests fix.
    QByteArray lastBody(const QString &operation) const
    {
        const QList<test::BrokerCall> found = callsOf(operation);
        return found.isEmpty() ? QByteArray() : found.last().bytes;
    }
    // The scripted product of the worked sizing examples: ask 100, bid
    // 99.9, 0.1 % opening fee, whatever the back end's EURUSD holds
    // otherwise.
    void scriptDetail(std::function<void(JsonObject &)> change = {})
    {
        // change is captured by value because the script runs later, when the detail is read. It
        // is applied last and so can override the values set here; a null limit stands for no
        // limit.
        alterData(kDetail, [change](JsonObject &detail) {
            detail.insert(QStringLiteral("ask"), QStringLiteral("100"));
            detail.insert(QStringLiteral("bid"), QStringLiteral("99.9"));
            detail.insert(QStringLiteral("openFee"), QStringLiteral("0.1"));
            detail.insert(QStringLiteral("maxQty"), nullptr);
            detail.insert(QStringLiteral("maxAmount"), nullptr);
            detail.insert(QStringLiteral("minAmount"), nullptr);
            detail.insert(QStringLiteral("minPrice"), nullptr);
            detail.insert(QStringLiteral("maxPrice"), nullptr);
            if (change)
                change(detail);
        });
    }
};

// A contract costs its margin plus its opening fee. With ask 100, leverage 10 and a 0.1 % fee that
// is 100 / 10 + 0.1 = 10.1, so a 10 % share of 10000 pays for 1000 / 10.1 = 99.0099 contracts,
// sent as 99. The other limits use the same cost: 500 available gives 49.5 and thus 49, and a
// largest amount of 101 gives 10.
TEST_F(QuantLiveOrdersBackendTest, EntriesAreSizedInExactDecimalsToWholeContracts)
{
    const JsonObject unprotected{{QStringLiteral("stopLossMode"), QStringLiteral("none")},
                                 {QStringLiteral("takeProfitMode"), QStringLiteral("none")}};
    struct Case {
        QString name;
        JsonObject context;
        QString available;
        std::function<void(JsonObject &)> detail;
        JsonObject settings;
        QByteArray body;    // the create-order body, empty when nothing is sent
        QString adjusted;   // the adjustment log's text, empty when none
        QString error;
    };
    // Spells out the expected body in the order it is sent. stop is raw JSON, so a price has to
    // bring its own quotes.
    const auto body = [](const char *qty, qint64 leverage, const char *stop = "null") {
        return QByteArray(R"({"ticker":"EURUSD","orderType":0,"orderSide":1,"qty":")") + qty
               + R"(","coinType":100,"walletType":0,"price":"100","marginRate":)" + QByteArray::number(leverage)
               + R"(,"stopLoss":)" + stop + R"(,"takeProfit":null,"marketType":0})";
    };
    // The back end refuses this leverage for EURUSD, so the request is sent and can be compared,
    // yet no position opens that would change the account for the next case.
    const QString refusedLeverage = QStringLiteral("开仓被拒绝：Leverage 10 is not offered");
    // In the cash cap case a contract costs 100 + 0.1 at leverage 1, and 300.3 / 100.1 is exactly
    // 3, so nothing is rounded and no adjustment is logged although the model asked for 5. In the
    // smallest amount case 99 contracts cost 999.9, below 2000. The stop cases turn on the bid of
    // 99.9, at which a long could be closed: 99.95 is refused and 99.5 is sent.
    const Case cases[] = {
        {QStringLiteral("equity share"), linearMargin(QStringLiteral("10"), QStringLiteral("10")), QStringLiteral("20000"),
         {}, unprotected, body("99", 10), QStringLiteral("EURUSD · 模型预算数量 99.009900990099 · 实际提交 99"),
         refusedLeverage},
        {QStringLiteral("available cash"), linearMargin(QStringLiteral("10"), QStringLiteral("10")),
         QStringLiteral("500"), {}, unprotected, body("49", 10),
         QStringLiteral("EURUSD · 模型预算数量 99.009900990099 · 实际提交 49"), refusedLeverage},
        {QStringLiteral("largest quantity"), linearMargin(QStringLiteral("10"), QStringLiteral("10")),
         QStringLiteral("20000"), [](JsonObject &d) { d.insert(QStringLiteral("maxQty"), QStringLiteral("30")); },
         unprotected, body("30", 10), QStringLiteral("EURUSD · 模型预算数量 99.009900990099 · 实际提交 30"),
         refusedLeverage},
        {QStringLiteral("largest amount"), linearMargin(QStringLiteral("10"), QStringLiteral("10")),
         QStringLiteral("20000"), [](JsonObject &d) { d.insert(QStringLiteral("maxAmount"), QStringLiteral("101")); },
         unprotected, body("10", 10), QStringLiteral("EURUSD · 模型预算数量 99.009900990099 · 实际提交 10"),
         refusedLeverage},
        // Without linear margin: the model's quantity, cut by its cash cap,
        // at leverage 1, which the venue does not offer for forex.
        {QStringLiteral("cash cap"), JsonObject{}, QStringLiteral("20000"), {},
         JsonObject{{QStringLiteral("stopLossMode"), QStringLiteral("none")},
                    {QStringLiteral("takeProfitMode"), QStringLiteral("none")},
                    {QStringLiteral("quantity"), QStringLiteral("5")},
                    {QStringLiteral("cashCap"), QStringLiteral("300.3")}},
         body("3", 1), {}, QStringLiteral("开仓被拒绝：Leverage 1 is not offered")},
        {QStringLiteral("smallest amount"), linearMargin(QStringLiteral("10"), QStringLiteral("10")),
         QStringLiteral("20000"), [](JsonObject &d) { d.insert(QStringLiteral("minAmount"), QStringLiteral("2000")); },
         unprotected, {}, {},
         QStringLiteral("下单约束不满足：数量 99，保证金及费用 999.9，可用 20000，最小金额 2000，最大金额 null")},
        {QStringLiteral("no cash"), linearMargin(QStringLiteral("10"), QStringLiteral("10")), QStringLiteral("5"), {},
         unprotected, {}, {},
         QStringLiteral("下单约束不满足：数量 0，保证金及费用 0，可用 5，最小金额 null，最大金额 null")},
        {QStringLiteral("no fee"), linearMargin(), QStringLiteral("20000"),
         [](JsonObject &d) { d.remove(u"openFee"); }, unprotected, {}, {},
         QStringLiteral("报价、数量精度或费用缺失，未下单")},
        {QStringLiteral("not orderable"), linearMargin(), QStringLiteral("20000"),
         [](JsonObject &d) { d.insert(QStringLiteral("canOrder"), false); }, unprotected, {}, {},
         QStringLiteral("产品交易信息未核验")},
        {QStringLiteral("leverage"), linearMargin(QStringLiteral("0")), QStringLiteral("20000"), {}, unprotected, {},
         {}, QStringLiteral("杠杆无效")},
        {QStringLiteral("stop beyond the bid"), linearMargin(QStringLiteral("10"), QStringLiteral("10")),
         QStringLiteral("20000"), {},
         JsonObject{{QStringLiteral("stopLossMode"), QStringLiteral("price")},
                    {QStringLiteral("stopLossValue"), QStringLiteral("99.95")},
                    {QStringLiteral("takeProfitMode"), QStringLiteral("none")}},
         {}, {}, QStringLiteral("止损价格位于当前可平仓报价的错误方向，未提交开仓")},
        {QStringLiteral("stop below the bid"), linearMargin(QStringLiteral("10"), QStringLiteral("10")),
         QStringLiteral("20000"), {},
         JsonObject{{QStringLiteral("stopLossMode"), QStringLiteral("price")},
                    {QStringLiteral("stopLossValue"), QStringLiteral("99.5")},
                    {QStringLiteral("takeProfitMode"), QStringLiteral("none")}},
         body("99", 10, "\"99.5\""), QStringLiteral("EURUSD · 模型预算数量 99.009900990099 · 实际提交 99"),
         refusedLeverage},
    };
    qint64 refusals = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The snapshot reads the wallet, so the scripted figures have to be in place before it.
        scriptWallet(QStringLiteral("10000"), QStringLiteral("0"), c.available);
        scriptDetail(c.detail);
        useModel(liveModel(c.context));
        ASSERT_EQ(snapshot(), QString());
        // Counted before the call, because calls and log lines pile up over all cases of the loop.
        const qsizetype sent = callsOf(kCreate).size();
        const qsizetype logged = logTitles().size();
        EXPECT_EQ(execute(entry(c.settings)), c.error);
        EXPECT_EQ(callsOf(kCreate).size() - sent, c.body.isEmpty() ? 0 : 1);
        if (!c.body.isEmpty()) {
            EXPECT_EQ(lastBody(kCreate), c.body);
            EXPECT_TRUE(callsOf(kCreate).last().silenced);
            ++refusals;
        }
        QString adjusted;
        for (const QuantReplayLog &line : logs->logs()) {
            if (line.sequence > logged && line.title == u"按整张合约及产品上限调整数量")
                adjusted = line.message;
        }
        EXPECT_EQ(adjusted, c.adjusted);
        // A refusal settles the journal: nothing is left pending.
        EXPECT_FALSE(journal().pending);
        // rejectedCount grows only when the back end answers with a refusal. Orders stopped by the
        // local checks send nothing and leave it as it is.
        EXPECT_EQ(run->rejectedCount, refusals);
    }
    EXPECT_TRUE(heldEurusd().size() == 1); // only the seeded position
}

// Follows one position from its entry to its last close. Protection levels go out with the opening
// and again after it, because they must be measured from the fill, whose price is known only once
// the position has been read back.
TEST_F(QuantLiveOrdersBackendTest, AnOpeningIsConfirmedOnceAndItsProtectionMeasuredFromTheFill)
{
    // The quote the run sizes by is a tick below the venue's fill price.
    scriptWallet(QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("10000"));
    alterData(kDetail, [](JsonObject &detail) { detail.insert(QStringLiteral("ask"), QStringLiteral("1.08510")); });
    ASSERT_EQ(snapshot(), QString());
    const QList<OrderId> before = run->heldOrderIds();

    ASSERT_EQ(execute(entry()), QString());
    ASSERT_EQ(callsOf(kCreate).size(), 1);
    // 1 % of 10000 over 1.0851 / 100 + 1.0851 x 0.05 / 100 = 8776.895699759951 contracts; levels from the quote.
    EXPECT_EQ(lastBody(kCreate),
              QByteArray(R"({"ticker":"EURUSD","orderType":0,"orderSide":1,"qty":"8776","coinType":100,)"
                         R"("walletType":0,"price":"1.0851","marginRate":100,"stopLoss":"1.07425",)"
                         R"("takeProfit":"1.10681","marketType":0})"));
    const QList<OrderItemDTO> held = heldEurusd();
    ASSERT_EQ(held.size(), 2);
    // The account's order is not relied on: whichever of the two is not the seeded position is the
    // new one.
    const OrderItemDTO opened = held.first().orderId->text() == before.first() ? held.last() : held.first();
    const QString id = opened.orderId->text();
    EXPECT_FALSE(before.contains(id));
    EXPECT_EQ(opened.price->decimal().toString(), QStringLiteral("1.0852"));
    // Corrected from the fill at 1.0852.
    ASSERT_EQ(callsOf(kModify).size(), 1);
    // From the fill, 1.0852 x 0.99 = 1.074348 and 1.0852 x 1.02 = 1.106904 give 1.07435 and
    // 1.10691. Both clear flags stay false, since the request sets levels and removes none.
    EXPECT_EQ(lastBody(kModify), QByteArray(R"({"userId":null,"orderId":")") + id.toUtf8()
                                     + R"(","qty":null,"price":null,"stopLose":"1.07435","stopProfit":"1.10691",)"
                                       R"("clearStopLoss":false,"clearTakeProfit":false})");
    EXPECT_EQ(opened.stopLose->decimal().toString(), QStringLiteral("1.07435"));
    EXPECT_EQ(opened.stopProfit->decimal().toString(), QStringLiteral("1.10691"));

    // Journal, records and run agree.
    const QuantLiveJournal j = journal();
    EXPECT_FALSE(j.pending);
    EXPECT_TRUE(j.events.isEmpty());
    const JsonObject owned = test::storedOwned(j.owned, id);
    EXPECT_EQ(owned.value(u"node"), JsonValue(QStringLiteral("entry1")));
    EXPECT_EQ(owned.value(u"protection"), JsonValue(JsonObject{{QStringLiteral("stop"), QStringLiteral("1.07435")},
                                                               {QStringLiteral("take"), QStringLiteral("1.10691")},
                                                               {QStringLiteral("state"), QStringLiteral("confirmed")}}));
    ASSERT_EQ(positions->records.size(), 1);
    EXPECT_EQ(positions->records.first().state, QStringLiteral("holding"));
    EXPECT_EQ(run->ownedOrders, QSet<OrderId>{OrderId(id)});
    // The order stays tied to the node that opened it; the exit named entry1.stopLoss further down
    // refers to the same node.
    EXPECT_EQ(run->entryNodes.value(OrderId(id)), QStringLiteral("entry1"));
    EXPECT_TRUE(run->protectedOrders.contains(OrderId(id)));
    EXPECT_EQ(run->confirmedCount, 1);
    EXPECT_EQ(run->lastOrder, QStringLiteral("开仓已确认 · ") + id + QStringLiteral(" · 8776"));
    EXPECT_EQ(run->lastSignal, QStringLiteral("entry · 多 · entry1"));
    EXPECT_EQ(logTitles(), (QStringList{QStringLiteral("模型信号"), QStringLiteral("按整张合约及产品上限调整数量"),
                                        QStringLiteral("策略提交开仓"), QStringLiteral("开仓请求已接受"),
                                        QStringLiteral("策略开仓已确认"), QStringLiteral("服务端止损止盈已核验")}));

    // A second snapshot verifies again without a request or a second line;
    // a second entry of the same side is skipped.
    ASSERT_EQ(snapshot(), QString());
    ASSERT_EQ(execute(entry()), QString());
    EXPECT_EQ(callsOf(kModify).size(), 1);
    EXPECT_EQ(callsOf(kCreate).size(), 1);
    EXPECT_EQ(logTitles().count(QStringLiteral("服务端止损止盈已核验")), 1);
    EXPECT_EQ(logTitles().last(), QStringLiteral("跳过开仓"));

    // A protective exit of the entry is the broker's.
    ASSERT_EQ(execute(exit({}, QStringLiteral("entry1.stopLoss"))), QString());
    EXPECT_EQ(logTitles().last(), QStringLiteral("服务端保护托管中"));
    EXPECT_TRUE(callsOf(kClose).isEmpty());

    // Half, then the rest: two journalled pieces, the record updated, then
    // removed.
    ASSERT_EQ(execute(exit({{QStringLiteral("closeMode"), QStringLiteral("percent")},
                            {QStringLiteral("closePercent"), QStringLiteral("50")}})),
              QString());
    EXPECT_EQ(lastBody(kClose), QByteArray(R"({"userId":null,"orderId":")") + id.toUtf8() + R"(","qty":"4388"})");
    // The owned entry has to shrink with each confirmed piece, because the next close is sized
    // from what is left.
    EXPECT_EQ(test::storedOwned(journal().owned, id).value(u"item").toObject().value(u"qty"),
              JsonValue(QStringLiteral("4388")));
    EXPECT_EQ(run->lastOrder, QStringLiteral("平仓已确认 · ") + id + QStringLiteral(" · 4388"));
    ASSERT_EQ(execute(exit()), QString());
    EXPECT_EQ(callsOf(kClose).size(), 2);
    EXPECT_FALSE(journal().owned.contains(OrderId(id)));
    EXPECT_TRUE(run->ownedOrders.isEmpty());
    // One opening and two closes: confirmedCount counts confirmed orders of both kinds, and
    // positions holds a record for each.
    EXPECT_EQ(run->confirmedCount, 3);
    EXPECT_EQ(positions->records.size(), 3);
    EXPECT_EQ(heldEurusd().size(), 1);
}

TEST_F(QuantLiveOrdersBackendTest, ExitsCloseWholeContractsPositionByPosition)
{
    // The account lists the newest position first, and the back end stamps
    // opens with the wall clock's milliseconds: the second open waits for a
    // later millisecond, so that the order does not hang on the machine's
    // speed.
    openByHand(1, QStringLiteral("2"));
    // The back end stamps openings with the clock: the second one is newer.
    clock.advanceBy(std::chrono::milliseconds(1));
    openByHand(1, QStringLiteral("3"));
    OrderItemDTO three;
    OrderItemDTO two;
    // Told apart by quantity, since the order of the listing is part of what is tested.
    for (const OrderItemDTO &position : heldEurusd()) {
        if (position.qty->decimal() == Decimal::fromInt64(3))
            three = position;
        if (position.qty->decimal() == Decimal::fromInt64(2))
            two = position;
    }
    ASSERT_TRUE(three.orderId && two.orderId);
    // Positions opened by hand do not belong to the run. own makes them its own, and the run's
    // ownedOrders shows them after the next snapshot.
    own(three);
    own(two);
    ASSERT_EQ(snapshot(), QString()); // unprotected entries: the rules come from the model, no requests
    ASSERT_EQ(run->ownedOrders.size(), 2);

    // Common start of the close bodies; each expectation adds its quantity, so both the position
    // and the amount are checked.
    const QByteArray first = QByteArray(R"({"userId":null,"orderId":")") + three.orderId->text().toUtf8();
    const QByteArray second = QByteArray(R"({"userId":null,"orderId":")") + two.orderId->text().toUtf8();
    // 0.6 contracts round down to none.
    EXPECT_EQ(execute(exit({{QStringLiteral("closeMode"), QStringLiteral("quantity")},
                            {QStringLiteral("quantity"), QStringLiteral("0.6")}})),
              QString());
    EXPECT_EQ(logTitles().last(), QStringLiteral("跳过平仓"));
    // Half of 5 is 2.5: 2 contracts of the first position in the account's
    // order (the newer one), none of the second.
    EXPECT_EQ(execute(exit({{QStringLiteral("closeMode"), QStringLiteral("percent")},
                            {QStringLiteral("closePercent"), QStringLiteral("50")}})),
              QString());
    ASSERT_EQ(callsOf(kClose).size(), 1);
    EXPECT_EQ(lastBody(kClose), first + R"(","qty":"2"})");
    // 3 - 2 leaves 1 contract of the newer position, and the full exit below has to start from
    // this figure.
    EXPECT_EQ(test::storedOwned(journal().owned, three.orderId->text()).value(u"item").toObject().value(u"qty"),
              JsonValue(QStringLiteral("1")));
    // All of it: what is left of each, in two journalled pieces.
    EXPECT_EQ(execute(exit()), QString());
    const QList<test::BrokerCall> closes = callsOf(kClose);
    // One close from before plus one for each position: a single exit may send several requests,
    // each confirmed and recorded by itself.
    ASSERT_EQ(closes.size(), 3);
    EXPECT_EQ(closes.at(1).bytes, first + R"(","qty":"1"})");
    EXPECT_EQ(closes.at(2).bytes, second + R"(","qty":"2"})");
    EXPECT_EQ(positions->records.size(), 3);
    EXPECT_TRUE(run->ownedOrders.isEmpty());
    EXPECT_TRUE(journal().owned.isEmpty());
    EXPECT_EQ(heldEurusd().size(), 1);
    // No position of the side: nothing to close.
    EXPECT_EQ(execute(exit()), QString());
    EXPECT_EQ(logTitles().last(), QStringLiteral("跳过平仓"));
}

// A lost reply does not tell whether the order was executed, so the intent stays pending as
// unknown and blocks both the next snapshot and the next entry. Sending it again could open the
// position twice.
TEST_F(QuantLiveOrdersBackendTest, AnOutcomeThatCannotBeVerifiedIsNeverSentAgain)
{
    scriptWallet(QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("10000"));
    ASSERT_EQ(snapshot(), QString());

    // Executed, reply lost: unknown, and the restore refuses to go on.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::drop;
    EXPECT_NE(execute(entry()), QString());
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(QStringLiteral("unknown")));
    EXPECT_EQ(heldEurusd().size(), 2);
    EXPECT_TRUE(snapshot().startsWith(QStringLiteral("上一笔开仓结果尚未确认")));
    EXPECT_EQ(execute(entry()), QStringLiteral("账户存在尚未核验的订单，禁止下单"));
    EXPECT_EQ(callsOf(kCreate).size(), 1);
    // An unknown outcome is not counted as a refusal.
    EXPECT_EQ(run->rejectedCount, 0);
}

TEST_F(QuantLiveOrdersBackendTest, AHeldReplyFindsTheIntentOnDiskAndTwinPositionsStopTheRun)
{
    scriptWallet(QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("10000"));
    ASSERT_EQ(snapshot(), QString());
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    bool done = false;
    bool twin = false;
    QString failure;
    // A twin of the same size appears beside the opening before the account
    // is read back.
    account->beforeReload = [&](int) {
        // exchange clears the flag before the twin is opened, so one twin appears however often
        // the account is reloaded.
        if (std::exchange(twin, false))
            openByHand(1, QStringLiteral("8776"));
    };
    // Started without drive, so that the test can look at the journal while the reply is held
    // back. The values are coroutine parameters and not captures, because the lambda object is
    // gone after this statement while the coroutine goes on running.
    auto executing = [](std::shared_ptr<QuantLiveRun> r, QuantLiveIntent intent, bool *finished,
                        QString *text) -> QCoro::Task<void> {
        try {
            co_await QuantLiveOrders::execute(r, intent, r->runGeneration);
        } catch (const StateError &error) {
            *text = error.message();
        }
        *finished = true;
    }(run, entry(), &done, &failure);
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }));
    // The back end has executed; the journal already holds the intent.
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(QStringLiteral("prepared")));
    EXPECT_FALSE(done);
    // Set only now, so that the twin turns up in a read made after the reply is released. With
    // 8776 contracts it fits the intent as well as the real opening does, and neither can be
    // picked.
    twin = true;
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    ASSERT_TRUE(test::waitUntil([&] {
        // The waits between the confirmation reads run on the virtual clock, so time has to be
        // pushed on until the coroutine ends.
        if (!done)
            clock.advanceBy(std::chrono::milliseconds(100));
        return done;
    }));
    EXPECT_EQ(failure, QStringLiteral("开仓结果未能唯一核验，禁止自动重试，请核对账户订单"));
    // The order was accepted but could not be matched to one position, so the entry stays pending
    // and the run takes over neither.
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(QStringLiteral("accepted")));
    EXPECT_EQ(callsOf(kCreate).size(), 1);
    EXPECT_TRUE(run->ownedOrders.isEmpty());
}

// A wallet answer that does not hold together stops the run before any
// order: another account's wallet, a figure missing or not a decimal, a
// refused read.
TEST_F(QuantLiveOrdersBackendTest, AWalletAnswerThatDoesNotHoldTogetherStopsTheRunBeforeAnyOrder)
{
    struct Case {
        const char *name;
        std::function<void(JsonObject &)> change;
        QString failure;
    };
    const Case cases[] = {
        {"another account", [](JsonObject &w) { w.insert(QStringLiteral("walletNumber"), QStringLiteral("W9")); },
         QStringLiteral("交易账户身份发生变化")},
        {"no amount", [](JsonObject &w) { w.remove(u"amount"); }, QStringLiteral("账户资金字段不完整，未下单")},
        {"no floating profit", [](JsonObject &w) { w.remove(u"floatingPnl"); },
         QStringLiteral("账户资金字段不完整，未下单")},
        {"no available balance", [](JsonObject &w) { w.remove(u"availableBalance"); },
         QStringLiteral("账户资金字段不完整，未下单")},
        {"an amount that is no decimal",
         [](JsonObject &w) { w.insert(QStringLiteral("amount"), QStringLiteral("lots")); },
         QStringLiteral("FormatException: \"amount\": expected decimal, found string \"lots\"")},
    };
    // Each script replaces the one before it, so a case sees only its own change.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        alterData(QStringLiteral("fund/get-spot-wallet"), c.change);
        EXPECT_EQ(snapshot(), c.failure);
    }
    // A failed read ends the snapshot as well, and its error carries the service's own message.
    script(QStringLiteral("fund/get-spot-wallet"), [](const test::BrokerCall &, const Forward &) {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 500},
                                                {QStringLiteral("data"), JsonValue()},
                                                {QStringLiteral("msg"), QStringLiteral("wallet busy")}});
    });
    EXPECT_TRUE(snapshot().contains(u"wallet busy")) << "a refused read";
    EXPECT_TRUE(callsOf(kCreate).isEmpty());
    EXPECT_TRUE(callsOf(QStringLiteral("order/close-order")).isEmpty());
}

TEST_F(QuantLiveOrdersBackendTest, RefusalsAndSkipsSendNothingFurther)
{
    scriptWallet(QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("10000"));
    ASSERT_EQ(snapshot(), QString());
    backend.orderControls().refuseNextOrder = true;
    EXPECT_EQ(execute(entry()), QStringLiteral("开仓被拒绝：Order refused by the venue"));
    EXPECT_EQ(run->rejectedCount, 1);
    EXPECT_FALSE(journal().pending);

    // An answer that is not true is a refusal too.
    script(kCreate, [](const test::BrokerCall &, const Forward &) {
        // Code 0 alone is not acceptance: data has to be true, and msg supplies the reason shown
        // in the error.
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0},
                                                {QStringLiteral("data"), false},
                                                {QStringLiteral("msg"), QStringLiteral("busy")}});
    });
    EXPECT_EQ(execute(entry()), QStringLiteral("开仓被拒绝：busy"));
    EXPECT_EQ(run->rejectedCount, 2);
    scripts.remove(kCreate);

    // Another product, or a side that is neither: the run stops before any read.
    QuantLiveIntent other = entry({{QStringLiteral("symbol"), QStringLiteral("GBPUSD")}});
    EXPECT_EQ(execute(other), QStringLiteral("模型动作包含其他产品，停止交易"));
    EXPECT_EQ(execute(entry({{QStringLiteral("side"), QStringLiteral("up")}})), QStringLiteral("交易方向无效"));
    // Values that are not decimals: nothing is sent.
    const qsizetype sent = callsOf(kCreate).size();
    // A comma is not accepted as a decimal separator. Both values have to be read before the
    // create request, or an order could go out without the protection its model asked for.
    for (const QString &key : {QStringLiteral("stopLossValue"), QStringLiteral("takeProfitValue")}) {
        EXPECT_EQ(execute(entry({{key, QStringLiteral("1,5")}})),
                  QStringLiteral("FormatException: 模型设置 ") + key + QStringLiteral(" 不是十进制数"));
    }
    EXPECT_EQ(callsOf(kCreate).size(), sent);
    EXPECT_FALSE(journal().pending);

    // A net model owning a short skips a long entry; a hedging one opens it.
    const QString shortId = openByHand(0, QStringLiteral("4"));
    // In net mode the run does not hold both sides: owning the short of 4 turns the long entry
    // into a logged skip, not an error.
    JsonObject net = linearMargin();
    net.insert(QStringLiteral("positionMode"), QStringLiteral("net"));
    useModel(liveModel(net));
    for (const OrderItemDTO &position : heldEurusd()) {
        if (position.orderId->text() == shortId)
            own(position);
    }
    ASSERT_EQ(snapshot(), QString());
    ASSERT_EQ(run->ownedOrders, QSet<OrderId>{OrderId(shortId)});
    const qsizetype creates = callsOf(kCreate).size();
    EXPECT_EQ(execute(entry()), QString());
    EXPECT_EQ(logTitles().last(), QStringLiteral("跳过开仓"));
    EXPECT_EQ(callsOf(kCreate).size(), creates);
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// The levels are missing on the account, so the snapshot asks for them and then reads the held
// orders to see whether they are there. A failure stops the run with an error and leaves the
// position open.
TEST_F(QuantLiveOrdersBackendTest, AProtectionTheBrokerDoesNotShowStopsTheRunAndIsNeverClosedToMakeUp)
{
    // An owned position without levels, whose entry asks for 1 % and 2 %.
    const QString id = openByHand(1, QStringLiteral("10"));
    for (const OrderItemDTO &position : heldEurusd()) {
        if (position.orderId->text() == id)
            own(position);
    }
    struct Case {
        QString name;
        BackendResponse answer;
        int reloads; // held-order reads of the verification
        QString error;
    };
    const QString tail = QStringLiteral("。已暂停策略，不会重复开仓或擅自平仓");
    const Case cases[] = {
        // Accepted, yet the account keeps showing no levels: 16 reads.
        {QStringLiteral("accepted"), success(true), 16, QStringLiteral("服务端止损止盈尚未核验：") + id + tail},
        // Refused: the first read that shows other levels ends it.
        {QStringLiteral("refused"),
         BackendResponse::json(JsonObject{{QStringLiteral("code"), 10500}, {QStringLiteral("msg"), QStringLiteral("no")}}),
         1, QStringLiteral("服务端止损止盈被拒绝：") + id + QStringLiteral(" · 10500no") + tail},
        {QStringLiteral("not true"), success(false), 1,
         QStringLiteral("服务端止损止盈被拒绝：") + id + QStringLiteral(" · 交易服务未接受保护价格") + tail},
    };
    // The cases follow one another on the same position. An accepted or rejected state left by one
    // does not keep the next snapshot from asking for the levels again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The answer is captured by value and given to each modify call; the request itself is not
        // forwarded, so the position keeps its missing levels.
        script(kModify, [answer = c.answer](const test::BrokerCall &, const Forward &) { return answer; });
        const int before = account->orderReloads;
        EXPECT_EQ(snapshot(), c.error);
        // The snapshot's own read, then the verification's.
        EXPECT_EQ(account->orderReloads - before - 1, c.reloads);
        const JsonObject protection = test::storedOwned(journal().owned, id).value(u"protection").toObject();
        // The wanted stop is kept in the journal whatever the answer was; the state beside it
        // tells how far the request got.
        EXPECT_EQ(protection.value(u"stop"), JsonValue(QStringLiteral("1.07435")));
        EXPECT_EQ(protection.value(u"state"),
                  JsonValue(c.name == u"accepted" ? QStringLiteral("accepted") : QStringLiteral("rejected")));
        EXPECT_FALSE(run->protectedOrders.contains(OrderId(id)));
    }
    EXPECT_TRUE(callsOf(kClose).isEmpty());
    EXPECT_EQ(heldEurusd().size(), 2);
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// A yes from the service does not confirm a close; the account has to show the position reduced or
// gone. The scripted answer is not forwarded, so the 4 contracts stay open and each confirmation
// read finds them unchanged.
TEST_F(QuantLiveOrdersBackendTest, ACloseTheAccountNeverShowsStopsTheRunAndIsRefusedUntilSettled)
{
    const QString id = openByHand(1, QStringLiteral("4"));
    for (const OrderItemDTO &position : heldEurusd()) {
        if (position.orderId->text() == id)
            own(position);
    }
    ASSERT_EQ(snapshot(), QString());
    // The service says yes but the position stays whole.
    script(kClose, [](const test::BrokerCall &, const Forward &) { return success(true); });
    const int before = account->orderReloads;
    EXPECT_EQ(execute(exit()), QStringLiteral("平仓结果尚未确认，停止后续交易"));
    // The difference is exact because the close makes no order read besides its confirmation
    // attempts.
    EXPECT_EQ(account->orderReloads - before, QuantLiveOrders::confirmationAttempts);
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(QStringLiteral("accepted")));
    // The order id in the pending entry lets the next snapshot name the position whose close is
    // unsettled.
    EXPECT_EQ(journal().pending->toJson().value(u"orderId"), JsonValue(id));
    // Nothing is sent again: the next snapshot refuses while the account
    // shows the position unchanged.
    EXPECT_EQ(snapshot(), QStringLiteral("上一笔平仓结果尚未确认：") + id + QStringLiteral("，禁止重复提交"));
    EXPECT_EQ(callsOf(kClose).size(), 1);
    // Ownership is kept while the close is unconfirmed, so the position is not lost from the run's
    // books.
    EXPECT_TRUE(run->ownedOrders.contains(OrderId(id)));
}

} // namespace
} // namespace tavrin
