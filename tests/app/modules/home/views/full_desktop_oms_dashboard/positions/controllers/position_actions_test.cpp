/*
 * Drives closing positions, editing their stops and cancelling limit orders through a real
 * positions panel with scripted dialogs, replies and clock. A close runs from the quantity prompt
 * to the request, then waits for a confirmation frame from the event bus or for the watchdog; the
 * panel follows one such close at a time, so tests that run several must finish each. Stop edits
 * and cancels end with the reply to their request. The tests script answers and replies first, run
 * the action, then compare the requests sent, the dialog calls and the feedback.
 */
#include "positions_panel_fixture.h"

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/ws/models/order_close_success_dto.h"
#include "app/dataSdk/ws/models/order_reduced_dto.h"
#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"

#include <functional>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::order;

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

// The messages as the feedback dialog gets them: through the desktop texts.
QStringList shown(const QStringList &messages)
{
    QStringList texts;
    for (const QString &message : messages)
        texts.append(fullDesktopText(message));
    return texts;
}

class PositionActionsTest : public test::PositionsPanelFixture {
protected:
    // P1 carries the values later tests tell apart: stops of 90 and 120, which a one-stop edit
    // must send along unchanged, and a loaded profit of -12.5, which the success card must not
    // show. The lists are filled before panel() is called, so the panel has these rows to load.
    void SetUp() override
    {
        OrderItemDTO first = order("P1", "EURUSD", 0, "1000");
        first.profit = Money(dec("-12.5"), Coin());
        first.closePrice = Price(dec("101.256"));
        first.stopLose = Price(dec("90"));
        first.stopProfit = Price(dec("120"));
        positions = {first, order("P2", "AAPL", 3, "5")};
        pending = {order("L1", "XAUUSD", 1, "1"), order("L2", "XAGUSD", 1, "2")};
        panel();
    }

    PositionActions &actions() { return panel().actions(); }
    // Gives the messages just as the feedback received them, already in the desktop texts.
    // Expected texts therefore go through the free function shown(), and these do not. The loop
    // variable of that name hides the function only inside the loop.
    QStringList messages() const
    {
        QStringList texts;
        for (const Feedback &shown : feedback)
            texts.append(shown.message);
        return texts;
    }
    // Counts the bus events of a class from now on.
    template <typename Event>
    std::shared_ptr<int> count()
    {
        // The handler and the caller share the counter, so it stays valid whichever is dropped
        // first. The subscription is kept in watches_ until the fixture ends.
        auto seen = std::make_shared<int>(0);
        watches_.push_back(eventBus().subscribe<Event>([seen](const Event &) { ++*seen; }));
        return seen;
    }

private:
    std::vector<Subscription> watches_;
};

// This frame names the order and no quantity, so the success card falls back on the quantity that
// was asked for.
void fireClosed(const char *id)
{
    OrderCloseSuccessDTO closed;
    closed.orderId = OrderId(QString::fromLatin1(id));
    eventBus().fire(OrderCloseSuccessEvent(closed));
}

// This frame brings its own quantity, which the success card shows in place of the one asked for:
// 250 when 600 was requested.
void fireReduced(const char *id, const char *qty)
{
    OrderReducedDTO reduced;
    reduced.orderId = OrderId(QString::fromLatin1(id));
    reduced.qty = dec(qty);
    eventBus().fire(OrderReducedSuccessEvent(reduced));
}

// Every order of the answer, the confirmation frames and the 5 s watchdog
// ends a close in one outcome. The close of 600 of P1 is answered after
// 100 ms; a frame comes before or after the answer, or none.
TEST_F(PositionActionsTest, CloseEndsInOneOutcomeWhateverTheOrderOfAnswerAndFrames)
{
    const QString timeout = keyText(u"marketPage_timeoutTip"_s);
    struct Case {
        const char *name;
        test::ScriptedReply reply;
        std::function<void()> frame;
        bool frameBeforeAnswer;
        QStringList dialogCalls;
        QString successQty;
        QStringList shownMessages;
    };
    const QStringList success{u"loading"_s, u"success"_s};
    const QStringList closed{u"loading"_s, u"close"_s};
    // Confirmed and timed-out closes report through the dialog alone, so their last column is
    // empty. A refusal or a failed request closes the dialog and leaves a feedback message
    // instead. The server's text is trimmed, and one of blanks alone counts as none and gets the
    // standard sentence. The create time-out names no order, so it fails the close that is
    // waiting, while a close frame for P2 leaves P1 waiting until the watchdog ends it.
    const Case cases[] = {
        {"confirmed after the answer", test::reply(100ms), [] { fireClosed("P1"); }, false, success, u"600"_s, {}},
        {"confirmed before the answer", test::reply(100ms), [] { fireClosed("P1"); }, true, success, u"600"_s, {}},
        {"reduced reports the frame's quantity", test::reply(100ms), [] { fireReduced("P1", "250"); }, false, success, u"250"_s, {}},
        {"never confirmed", test::reply(100ms), {}, false, {u"loading"_s, u"failure:"_s + timeout}, {}, {}},
        {"another order's close is not ours", test::reply(100ms), [] { fireClosed("P2"); }, false,
         {u"loading"_s, u"failure:"_s + timeout}, {}, {}},
        {"any create time-out fails it with its reason", test::reply(100ms),
         [] { eventBus().fire(OrderCreateTimeoutEvent(u"保证金不足"_s)); }, false, {u"loading"_s, u"failure:保证金不足"_s}, {}, {}},
        {"a time-out without reason", test::reply(100ms), [] { eventBus().fire(OrderCreateTimeoutEvent()); }, false,
         {u"loading"_s, u"failure:"_s + timeout}, {}, {}},
        {"refused with a message", test::reply(100ms, false, u"  market closed  "_s), {}, false, closed, {}, {u"market closed"_s}},
        {"refused without a message", test::reply(100ms, false, u" "_s), {}, false, closed, {}, {u"交易服务未接受平仓请求。"_s}},
        {"the request fails", test::reply(100ms, true, {}, true), {}, false, closed, {},
         {u"failed: Bad state: connection refused"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one panel, so what the last one recorded is dropped before the next
        // begins.
        dialog->calls.clear();
        feedback.clear();
        closes.clear();
        closeReply = c.reply;
        answers = {QStringList{u"600"_s}};
        run(actions().closePosition(indexOf("P1")));
        // The reply is still 100 ms away, so the row must be marked busy by now.
        EXPECT_TRUE(panel().rowInputs(indexOf("P1")).busy);
        if (c.frame && c.frameBeforeAnswer) {
            c.frame();
            settle();
        }
        // Brings the reply. The busy mark covers the request only: a close that still waits for
        // its frame no longer blocks the row.
        clock.advanceBy(100ms);
        EXPECT_FALSE(panel().rowInputs(indexOf("P1")).busy) << "the busy mark ends with the request";
        if (c.frame && !c.frameBeforeAnswer) {
            c.frame();
            settle();
        }
        // Runs past the watchdog in every case. An unconfirmed close fails here, and for a close
        // that has ended the unchanged dialog calls prove that the watchdog adds no second
        // outcome.
        clock.advanceBy(5s);
        EXPECT_EQ(dialog->calls, c.dialogCalls);
        EXPECT_EQ(messages(), shown(c.shownMessages));
        // A close left pending would also make the next case's prompt stay away.
        EXPECT_FALSE(actions().pendingClose());
        ASSERT_EQ(closes.size(), 1);
        EXPECT_EQ(closes[0].orderId, u"P1"_s);
        EXPECT_EQ(closes[0].qty, dec("600"));
        if (!c.successQty.isEmpty()) {
            ASSERT_EQ(dialog->lines.size(), 6);
            EXPECT_EQ(dialog->lines[1].value, c.successQty);
            EXPECT_EQ(dialog->ticker, u"EURUSD"_s);
        }
    }
}

// Two closes asked for at once (both confirmation prompts open) send only
// the first: the panel follows one unconfirmed close, and a second would
// take the place of the first, whose confirmation then matched nothing.
TEST_F(PositionActionsTest, TwoClosesAskedTogetherSendOnlyTheFirst)
{
    closeReply = test::reply(100ms);
    answers = {QStringList{u"600"_s}, QStringList{u"5"_s}};
    // A QCoro task starts running when it is called, so both prompts are already open before
    // either task is awaited. Awaiting the first before starting the second would miss the overlap
    // this test is about.
    QCoro::Task<> first = actions().closePosition(indexOf("P1"));
    QCoro::Task<> second = actions().closePosition(indexOf("P2"));
    run(std::move(first));
    run(std::move(second));
    clock.advanceBy(100ms);
    ASSERT_EQ(closes.size(), 1);
    EXPECT_EQ(closes[0].orderId, u"P1"_s);
    // The dropped second close must not leave its row marked busy, because no reply would come to
    // clear it.
    EXPECT_FALSE(panel().rowInputs(indexOf("P2")).busy);
    fireClosed("P1");
    settle();
    // After the time of the watchdog there is still one success and no failure, so the dropped
    // close left nothing waiting.
    clock.advanceBy(5s);
    EXPECT_EQ(dialog->calls, (QStringList{u"loading"_s, u"success"_s}));
}

// The success card shows the position's side, the closed quantity, its
// opening price and the coin, and of the fill the server booked: its close
// price at the position's precision and its realised profit, neither the
// profit of the last load (-12.5) nor a pushed one (99). P1 was closed in
// two parts; the newest fill is the one confirmed.
TEST_F(PositionActionsTest, TheSuccessCardShowsTheFillOfTheClose)
{
    // The two parts of P1 differ only in closing time, price and profit, so the card's figures
    // tell which fill was picked.
    const auto fill = [](const char *id, qint64 closedAt, const char *closePrice, const char *profit) {
        OrderItemDTO row = order(id, "EURUSD", 0, "500");
        row.closeQty = Quantity(dec("500"));
        row.closePrice = Price(dec(closePrice));
        row.profit = Money(dec(profit), Coin());
        row.gmtClose = closedAt;
        return row;
    };
    // P9 at 3000 is the newest fill of all but belongs to another order. Among those of P1, 2000
    // beats 1000 although it comes last in the list, so the card shows 101.256 as 101.26 and a
    // profit of -1.01.
    history = {fill("P1", 1000, "101.1", "-3"), fill("P9", 3000, "99", "7"), fill("P1", 2000, "101.256", "-1.01")};
    // A pushed profit reaches the panel before the close, so that the card has a wrong figure at
    // hand that it must pass over.
    WsProfitFloatResponse pushed;
    pushed.orderId = OrderId(u"P1"_s);
    pushed.profitFloat = Money(dec("99"), Coin());
    eventBus().fire(ProfitFloatEvent(pushed));
    answers = {QStringList{u"500"_s}};
    run(actions().closePosition(indexOf("P1")));
    fireReduced("P1", "500");
    settle();
    using Tone = PositionResultLine::Tone;
    const QList<PositionResultLine> expected{
        {u"tradeOrder_historySearch_isBuy"_s, keyText(u"tradeOrder_collectBuy"_s)},
        {u"tradeOrder_holdingList_qty"_s, u"500"_s},
        {u"tradeOrder_holdingList_price"_s, u"100.00"_s},
        {u"noticeCenter_tpl_closeTradeSuccessful_p5"_s, u"101.26"_s},
        {u"tradeOrder_accountType"_s, u"USDT"_s},
        {u"tradeOrder_profitLoss"_s, formatTransferCurrency(dec("-1.01")), Tone::negative},
    };
    EXPECT_EQ(dialog->lines, expected);
    ASSERT_FALSE(historyQueries.isEmpty());
    EXPECT_EQ(historyQueries.last().query.marketType, 0) << "the fills of the position's market";
    // The search for the fill has ended as well, not just the wait for the frame.
    EXPECT_FALSE(actions().resolvingClose());

    // Without its fill in the history the card names no close price and no
    // profit rather than figures the server did not book.
    history.clear();
    answers = {QStringList{u"500"_s}};
    run(actions().closePosition(indexOf("P1")));
    fireClosed("P1");
    settle();
    ASSERT_EQ(dialog->lines.size(), 6);
    EXPECT_EQ(dialog->lines[3].value, u"--"_s);
    EXPECT_EQ(dialog->lines[5], (PositionResultLine{u"tradeOrder_profitLoss"_s, u"--"_s, Tone::normal}));
}

TEST_F(PositionActionsTest, TheCloseQuantityIsCheckedBeforeAnythingIsSent)
{
    const QString rule = fullDesktopText(u"平仓数量必须大于 0 且不能超过当前持仓"_s);
    struct Case {
        const char *typed;
        std::optional<const char *> sent; // none: refused
    };
    // The upper bound is inclusive: the whole 1000 may be closed, 1000.0001 may not. Grouping
    // commas are accepted, so 1,000 is sent as 1000, and fractions pass. Text that is no number is
    // refused by the same rule as zero or a negative quantity.
    const Case cases[] = {
        {"1,000", "1000"}, {"1000", "1000"}, {"0.5", "0.5"}, {"1000.0001", std::nullopt},
        {"0", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        closes.clear();
        feedback.clear();
        answers = {QStringList{QString::fromLatin1(c.typed)}};
        run(actions().closePosition(indexOf("P1")));
        // Confirms the close of an accepted case, which would otherwise stay pending and keep the
        // next case from asking. After a refusal no close is waiting and the frame changes
        // nothing.
        fireClosed("P1");
        settle();
        if (c.sent) {
            ASSERT_EQ(closes.size(), 1);
            EXPECT_EQ(closes[0].qty, dec(*c.sent));
            EXPECT_TRUE(feedback.isEmpty());
        } else {
            EXPECT_TRUE(closes.isEmpty());
            EXPECT_EQ(messages(), QStringList{rule});
            EXPECT_FALSE(feedback[0].success);
            EXPECT_EQ(feedback[0].title, fullDesktopText(u"交易操作未完成"_s));
        }
    }
}

TEST_F(PositionActionsTest, TheCloseDialogOffersThePositionQuantity)
{
    // No answer is scripted, so the prompt counts as dismissed. It has still been recorded, with
    // the full position quantity filled in.
    run(actions().closePosition(indexOf("P1")));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].subtitle, u"EURUSD · "_s + fullDesktopText(u"可平"_s) + u" 1000"_s);
    ASSERT_EQ(asked[0].fields.size(), 1);
    EXPECT_EQ(asked[0].fields[0], (PositionDialogField{fullDesktopText(u"平仓数量"_s), u"1000"_s, true}));
    EXPECT_TRUE(closes.isEmpty()) << "a dismissed dialog sends nothing";
}

TEST_F(PositionActionsTest, OneUnconfirmedClosePerPanel)
{
    answers = {QStringList{u"1000"_s}};
    run(actions().closePosition(indexOf("P1")));
    // No frame has been fired, so the first close is still waiting although its request has been
    // sent.
    ASSERT_TRUE(actions().pendingClose());
    run(actions().closePosition(indexOf("P2")));
    EXPECT_EQ(asked.size(), 1) << "a second close asks nothing while the first awaits its frame";
    EXPECT_EQ(closes.size(), 1);
}

TEST_F(PositionActionsTest, RowsWithoutIdentityOrQuantityAreNotClosed)
{
    // One row for each gap: no order id, a quantity of zero and no quantity. The panel loaded its
    // rows in SetUp, so the refresh event makes it read the new list.
    positions = {order(nullptr, "EURUSD", 0, "1"), order("P3", "EURUSD", 0, "0"), order("P4", "EURUSD", 0, nullptr)};
    eventBus().fire(OrderRefreshEvent());
    settle();
    // The rows are addressed by index because the first has no id to look up. Each is refused
    // before its prompt opens and gives one message.
    for (qsizetype i = 0; i < 3; ++i)
        run(actions().closePosition(i));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(messages(), shown(QStringList(3, u"持仓信息不完整，无法平仓"_s)));
}

// The stops request: an emptied field clears its stop, the other stop of a
// one-stop edit goes unchanged, and a price must be above 0.
TEST_F(PositionActionsTest, StopEditsSendTheRightBodyOrNameTheRule)
{
    enum Edit { takeProfit, stopLoss, both };
    struct Case {
        const char *name;
        Edit edit;
        QStringList typed;
        std::optional<Decimal> stopProfit;
        std::optional<Decimal> stopLose;
        bool clearTakeProfit;
        bool clearStopLoss;
        QString message; // the refusal; empty when sent
    };
    // A cleared stop is sent as no price plus its clear flag, and the flag is what sets it apart
    // from a stop that is merely absent. Editing one stop of P1 carries the other along, 90 or
    // 120, with its flag off. Blanks count as empty, and 0.00000001 is still above 0. When both
    // are edited, one bad price refuses the whole change, so the valid 130 is not sent either.
    const Case cases[] = {
        {"take-profit emptied", takeProfit, {u"  "_s}, std::nullopt, dec("90"), true, false, {}},
        {"take-profit set", takeProfit, {u"1,234.5"_s}, dec("1234.5"), dec("90"), false, false, {}},
        {"stop-loss emptied", stopLoss, {u""_s}, dec("120"), std::nullopt, false, true, {}},
        {"stop-loss tiny", stopLoss, {u"0.00000001"_s}, dec("120"), dec("0.00000001"), false, false, {}},
        {"stop-loss zero", stopLoss, {u"0"_s}, {}, {}, false, false, u"止损价必须大于 0，或留空清除"_s},
        {"take-profit negative", takeProfit, {u"-3"_s}, {}, {}, false, false, u"止盈价必须大于 0，或留空清除"_s},
        {"both emptied", both, {u""_s, u" "_s}, std::nullopt, std::nullopt, true, true, {}},
        {"both set", both, {u"130"_s, u"80"_s}, dec("130"), dec("80"), false, false, {}},
        {"both with a bad one", both, {u"130"_s, u"x"_s}, {}, {}, false, false, u"止盈价和止损价必须为空或大于 0"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stopChanges.clear();
        feedback.clear();
        answers = {c.typed};
        const qsizetype row = indexOf("P1");
        // The second argument of editPositionStop picks the take-profit when true and the
        // stop-loss when false.
        run(c.edit == both ? actions().editPositionStops(row) : actions().editPositionStop(row, c.edit == takeProfit));
        if (!c.message.isEmpty()) {
            // A refused edit sends nothing, so the expected body below does not apply to it.
            EXPECT_TRUE(stopChanges.isEmpty());
            EXPECT_EQ(messages(), shown({c.message}));
            continue;
        }
        ASSERT_EQ(stopChanges.size(), 1);
        const OrderUpdateDTO &sent = stopChanges[0];
        EXPECT_EQ(sent.orderId, u"P1"_s);
        EXPECT_EQ(sent.stopProfit, c.stopProfit);
        EXPECT_EQ(sent.stopLose, c.stopLose);
        EXPECT_EQ(sent.clearTakeProfit, c.clearTakeProfit);
        EXPECT_EQ(sent.clearStopLoss, c.clearStopLoss);
        ASSERT_EQ(feedback.size(), 1);
        EXPECT_TRUE(feedback[0].success);
    }
}

TEST_F(PositionActionsTest, StopAnswersShowTheirMessages)
{
    struct Case {
        test::ScriptedReply reply;
        QString message;
        bool success;
    };
    // The four endings of a stops request: accepted, refused with a text that gets trimmed,
    // refused without one, which gives the standard sentence, and failed outright. Each gives
    // exactly one feedback.
    const Case cases[] = {
        {test::reply(0ms), u"止盈止损已更新。"_s, true},
        {test::reply(0ms, false, u" too close "_s), u"too close"_s, false},
        {test::reply(0ms, false), u"交易服务未接受修改请求。"_s, false},
        {test::reply(0ms, true, {}, true), u"failed: Bad state: connection refused"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        feedback.clear();
        stopsReply = c.reply;
        answers = {QStringList{u"130"_s, u"80"_s}};
        run(actions().editPositionStops(indexOf("P1")));
        ASSERT_EQ(feedback.size(), 1);
        EXPECT_EQ(feedback[0].message, fullDesktopText(c.message));
        EXPECT_EQ(feedback[0].success, c.success);
        // The busy mark has to go after a refusal or failure too, or the order could not be edited
        // again.
        EXPECT_TRUE(panel().busyOrderIds().isEmpty());
    }
}

TEST_F(PositionActionsTest, ASuccessfulCancelRemovesTheRowAtOnce)
{
    panel().selectTab(PositionsPanelTabs::openOrders);
    settle();
    // Opens the details strip of the order about to be cancelled, so the test can see it close
    // along with the row.
    panel().toggleDetails(indexOf("L1"));
    ASSERT_EQ(panel().selectedOrderId(), u"L1"_s);
    // The counters start after the tab change, so they hold only the events of the cancel.
    const auto wallets = count<WsWalletUpdateEvent>();
    const auto refreshes = count<OrderRefreshEvent>();
    cancelReply.delay = 50ms;
    listDelays = {1s}; // the reload the cancel asks for answers late
    // What each repaint showed: the rows, the total and the open strip.
    QStringList painted;
    // Rows, total and selection are joined in one string per repaint, such as L2|1|- for one row
    // left, a total of 1 and no open strip. A match therefore needs a single repaint in which all
    // three agree. The subscription is declared after painted and so goes before the list its
    // handler writes to.
    const Subscription watch = panel().revision().subscribe([&](quint64) {
        QStringList ids;
        for (const OrderItemDTO &row : panel().orderRows())
            ids.append(textOr(row.orderId));
        painted.append(ids.join(u',') + u"|"_s + QString::number(panel().rowsTotal()) + u"|"_s
                       + textOr(panel().selectedOrderId(), u"-"_s));
    });
    // The reply takes 50 ms, so the second call meets an order that is still busy.
    run(actions().cancelLimitOrder(indexOf("L1")));
    run(actions().cancelLimitOrder(indexOf("L1")));
    EXPECT_EQ(cancels.size(), 1) << "a busy order gets no second request";
    EXPECT_TRUE(panel().rowInputs(indexOf("L1")).busy);
    // Brings the cancel's reply but not the list's, which takes 1 s. The missing row can then only
    // come from the panel removing it by itself.
    clock.advanceBy(50ms);
    EXPECT_TRUE(painted.contains(u"L2|1|-"_s)) << "removed at once, before the reload: " << painted.join(u' ').toStdString();
    // One cancel announces one wallet update and one order refresh.
    EXPECT_EQ(*wallets, 1);
    EXPECT_EQ(*refreshes, 1);
    EXPECT_EQ(messages(), shown({u"限价委托已撤销。"_s}));
    EXPECT_TRUE(feedback[0].success);
}

TEST_F(PositionActionsTest, ARefusedCancelShowsItsOwnTextNotTheServers)
{
    panel().selectTab(PositionsPanelTabs::openOrders);
    settle();
    // The refusal brings a text of its own, so that a leak of it into the feedback would show.
    cancelReply = test::reply(0ms, false, u"internal detail"_s);
    run(actions().cancelLimitOrder(indexOf("L2")));
    EXPECT_EQ(messages(), shown({u"撤销委托失败，请稍后重试"_s}));
    // The refused order keeps its row, and with the busy mark gone it can be cancelled again.
    EXPECT_NE(indexOf("L2"), -1);
    EXPECT_TRUE(panel().busyOrderIds().isEmpty());
}

} // namespace
} // namespace tavrin
