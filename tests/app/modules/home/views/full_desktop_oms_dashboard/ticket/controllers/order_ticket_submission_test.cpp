/*
 * Runs whole order submissions against a local back end and checks what the ticket, the result
 * dialog and the event bus show afterwards. An order goes from the form through the createOrder
 * service to the back end. A refusal closes the loading dialog and gives a message, while an
 * accepted order waits for a bus event or the ten-second watchdog to decide it. The fixture's
 * service callbacks record messages and trade-page openings in lists that the tests compare. Time
 * is virtual and bus events are queued, so a test has to advance the clock or drain the bus before
 * it reads an outcome.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_submission.h"

#include "app/data/providers/api_provider_fixture.h"
#include "app/events/trade_events.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

Decimal d(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// An amount of the USDT account the tests trade from.
Money usdt(const char *text)
{
    return Money(d(text), Coin::usdt());
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Gives submit() a result, so that a test can start it without waiting and poll done() while it
// moves the clock. The submission is held by reference and has to outlive the task.
QCoro::Task<bool> submitted(OrderTicketSubmission &submission)
{
    co_await submission.submit();
    co_return true;
}

const QString kCreatePath = QStringLiteral("/app-api/v1/order/create-order");

// Carries no data; drainBus() fires it to learn how far the queue has been delivered.
struct Marker final : AppEvent {};

// A ticket for EURUSD at 1.2 / 1.199 whose create-order goes to the local
// back end; feedback messages, result dialogs and bus events are recorded.
class OrderTicketSubmissionTest : public test::ApiProviderFixture {
protected:
    // The form gets its prices and quantity before the submission is built on it, so each test
    // starts from a market order of 100 that is ready to send.
    void SetUp() override
    {
        ApiProviderFixture::SetUp();
        account.brokerAllows = true;
        account.balance = usdt("10000");
        account.coinNickname = s("USDT");
        account.makerName = s("Maker");
        TickerDetailDTO detail;
        detail.ask = d("1.2");
        detail.bid = d("1.199");
        detail.canOrder = true;
        form.applyDetail(detail, account);
        form.setText(OrderTicketField::quantity, s("100"));
        OrderTicketSubmissionServices services;
        services.createOrder = [this](CreateOrderDTOO request) { return provider.orderCreateOrder(request, true); };
        services.showMessage = [this](QString message, QString title, std::function<void()> closed) {
            messages << title + QLatin1Char('|') + message;
            // The message counts as open until this callback runs, so a test decides when the user
            // closes it.
            closeMessage = std::move(closed);
        };
        // Reads the fixture's account at the time of the call, so a change made after SetUp() is
        // seen too.
        services.account = [this] { return account; };
        // A missing key is recorded as "-", which keeps it apart from a real market key such as
        // "forex".
        services.openTradeHome = [this](std::optional<QString> key) { tradeHomes << key.value_or(s("-")); };
        services.presenter = presenter;
        submission = std::make_unique<OrderTicketSubmission>(form, services);
    }

    // The submission's callbacks reach into the fixture's provider, so it is destroyed before the
    // base class takes its own part down.
    void TearDown() override
    {
        submission.reset();
        ApiProviderFixture::TearDown();
    }

public:
    // The arranging helpers are public because the lambdas of the refusal cases call them from
    // outside the class.
    void answer(const char *json) { serve("POST", kCreatePath, jsonAnswer(QByteArray(json))); }
    void answerStatus(int status) { serve("POST", kCreatePath, BackendResponse{status, "text/plain", "boom"}); }
    // The peer takes the request but holds back its answer, so the client's receive time-out has
    // to end it. The flag tells the refusal test to move the clock, without which that time-out
    // would never come.
    void useStallingPeer()
    {
        http->client().setBaseUrl(peerBase());
        peer.setFallback(ScriptedReply::answer(200, "application/json", "{}").stallingBeforeAnswer());
        stalling = true;
    }
    // Nothing is expected to listen on port 1 of the local machine, so the connection itself fails
    // and no request arrives.
    void useClosedPort() { http->client().setBaseUrl(QStringLiteral("http://127.0.0.1:1/api")); }

protected:
    // Goes through the submission, so it can't be used once that is reset. It returns a reference;
    // a test comparing the value across events copies it first.
    const TradeResultDialogValue &dialog() const { return submission->resultDialog().value().value(); }
    // Asks the presenter's last recorded dialog instead of the submission, so it still answers
    // after the submission is gone.
    bool dialogOpen() const { return !presenter->dialogs.empty() && presenter->dialogs.back()->open; }
    // Delivers what the bus holds now and what those events fire in turn
    // (a success fires its refresh): a second marker, fired while the
    // first is delivered, comes after everything fired in that turn.
    void drainBus()
    {
        int seen = 0;
        // The handler refers to a local counter; the subscription is a local too and ends before
        // the counter does.
        const Subscription marker = eventBus().subscribe<Marker>([&](const Marker &) {
            if (++seen == 1)
                eventBus().fire(Marker{});
        });
        eventBus().fire(Marker{});
        // A failed assertion here leaves drainBus() alone, and the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return seen == 2; }));
    }
    void submitAndWait()
    {
        test::runTask(submission->submit());
    }

    OrderTicketAccount account;
    // Declared before the submission that works on it, so the form is destroyed after it.
    OrderTicketForm form{InstrumentKey{MarketType::forex, s("EURUSD")}};
    std::shared_ptr<test::RecordingTradeResultPresenter> presenter =
        std::make_shared<test::RecordingTradeResultPresenter>();
    std::unique_ptr<OrderTicketSubmission> submission;
    QStringList messages;
    std::function<void()> closeMessage;
    QStringList tradeHomes;
    bool stalling = false;
    int refreshes = 0;
    int timeouts = 0;
    // The counters are declared above their subscriptions, so they are still there when the
    // handlers are removed.
    Subscription countRefreshes = eventBus().subscribe<OrderRefreshEvent>([this](const OrderRefreshEvent &) { ++refreshes; });
    Subscription countTimeouts = eventBus().subscribe<OrderCreateTimeoutEvent>([this](const auto &) { ++timeouts; });
};

TEST_F(OrderTicketSubmissionTest, ADoubleClickSendsOneOrderWhichTheFirstEventDecides)
{
    answer(R"({"code":0,"data":true,"msg":""})");
    // A QCoro task runs at once up to its first suspension, so the first press is already under
    // way when the second is made. Waiting for the second one first shows that it ends without the
    // first being awaited.
    auto first = submission->submit();
    auto second = submission->submit();
    test::runTask(std::move(second));
    test::runTask(std::move(first));
    ASSERT_EQ(received->size(), 1);
    // The body is compared as text, which also fixes the order of its keys. The price is the ask,
    // 1.2, and not the bid, 1.199.
    EXPECT_EQ(received->at(0).body.toStdString(),
              std::string(R"({"ticker":"EURUSD","orderType":0,"orderSide":1,"qty":"100","coinType":100,"walletType":0,)"
                         R"("price":"1.2","marginRate":1,"stopLoss":null,"takeProfit":null,"marketType":0})"));
    EXPECT_EQ(presenter->dialogs.size(), 1U);
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::loading);
    EXPECT_TRUE(submission->awaitingResult());
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("0"));
    drainBus();
    // The accepted answer alone fires one refresh; the success event below brings the count to 2.
    EXPECT_EQ(refreshes, 1);

    eventBus().fire(OrderCreateSuccessEventNew{});
    drainBus();
    ASSERT_EQ(dialog().status, TradeResultDialogStatus::success);
    EXPECT_EQ(dialog().ticker, s("EURUSD"));
    EXPECT_EQ(dialog().makerName, s("Maker"));
    EXPECT_TRUE(dialog().enableImageActions);
    EXPECT_EQ(dialog().details.at(2).value.isEmpty(), false);
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(messages.isEmpty());

    // Later events and the watchdog change nothing.
    const TradeResultDialogValue shown = dialog();
    eventBus().fire(OrderCreateTimeoutEvent(s("late")));
    eventBus().fire(OrderCreateSuccessEventNew{});
    // Eleven seconds lie past the watchdog's ten, so one still running would turn the success into
    // a failure here.
    clock.advanceBy(11s);
    drainBus();
    EXPECT_EQ(dialog(), shown);
    EXPECT_EQ(refreshes, 2);

    // "View Order" goes to the trade page of the order's market.
    dialog().actions.at(0).press();
    EXPECT_EQ(tradeHomes, QStringList{s("forex")});
}

// How the create-order request is refused, and the feedback it gives.
struct RefusalCase {
    const char *name;
    // Runs before the submission starts and sets up how the back end will refuse it.
    std::function<void(OrderTicketSubmissionTest &)> arrange;
    const char *message;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name instead of
// the bytes of the struct.
void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class OrderTicketRefusalTest : public OrderTicketSubmissionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OrderTicketRefusalTest, ShowsNotSubmittedAndNeverSuccess)
{
    GetParam().arrange(*this);
    // Started without waiting for its end, because a stalled request finishes only while the loop
    // below advances the clock.
    auto running = test::start(submitted(*submission));
    if (stalling) {
        // The client arms its receive time-out when it learns the request
        // has left, which may come after the peer has read it.
        ASSERT_TRUE(waitUntil([&] { return peer.requests().size() >= 1; }));
        // Each poll moves the clock another 30 s, so a time-out armed after one step still expires
        // in a later one.
        ASSERT_TRUE(waitUntil([&] {
            if (running.done())
                return true;
            clock.advanceBy(30s);
            return false;
        }));
    }
    ASSERT_TRUE(waitUntil([&] { return running.done(); }));
    EXPECT_EQ(messages, QStringList{s("订单未提交|") + s(GetParam().message)});
    // The loading dialog was opened once for the attempt and is closed again by the refusal.
    ASSERT_EQ(presenter->dialogs.size(), 1U);
    EXPECT_FALSE(dialogOpen());
    EXPECT_NE(dialog().status, TradeResultDialogStatus::success);
    EXPECT_FALSE(submission->awaitingResult());
    EXPECT_TRUE(submission->messageOpen());
    // The inputs stay for another try.
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("100"));
    // A late success event finds nobody waiting.
    eventBus().fire(OrderCreateSuccessEventNew{});
    drainBus();
    EXPECT_NE(dialog().status, TradeResultDialogStatus::success);
    EXPECT_EQ(refreshes, 0);
}

// A msg of blanks alone counts as missing and gives the general text, while " 余额不足 " is shown
// trimmed. The names become part of the test names, so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Refusals, OrderTicketRefusalTest,
    ::testing::Values(
        RefusalCase{"DataFalseEmptyMsg", [](auto &t) { t.answer(R"({"code":0,"data":false,"msg":" "})"); },
                    "交易服务未接受这笔订单，请检查账户和订单条件。"},
        RefusalCase{"DataFalseWithMsg", [](auto &t) { t.answer(R"({"code":0,"data":false,"msg":" 余额不足 "})"); },
                    "余额不足"},
        // An envelope without data cannot be read: the request failed.
        RefusalCase{"NoData", [](auto &t) { t.answer(R"({"code":0,"msg":""})"); }, "交易请求未完成，请稍后重试。"},
        RefusalCase{"Http500", [](auto &t) { t.answerStatus(500); }, "交易服务返回异常（500）。"},
        RefusalCase{"TimeOut", [](auto &t) { t.useStallingPeer(); }, "请求超时，请检查网络连接后重试。"},
        RefusalCase{"NoConnection", [](auto &t) { t.useClosedPort(); }, "无法连接交易服务，请检查网络后重试。"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(OrderTicketSubmissionTest, WithoutAnOrderFrameTheDialogFailsAfterTenSeconds)
{
    answer(R"({"code":0,"data":true})");
    submitAndWait();
    // 9999 ms leaves the dialog loading and one more millisecond makes exactly ten seconds, which
    // pins the limit from both sides.
    clock.advanceBy(9999ms);
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::loading);
    clock.advanceBy(1ms);
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::failure);
    EXPECT_EQ(dialog().subtitle, keyText(s("marketPage_timeoutTip")));
    EXPECT_FALSE(submission->awaitingResult());
    drainBus();
    // The watchdog fails the dialog directly and fires no time-out event of its own.
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(OrderTicketSubmissionTest, AnOrderFailedEventGivesItsReasonOrTheTimeOutText)
{
    struct Case {
        std::optional<QString> reason;
        QString shown;
    };
    const Case cases[] = {{s("Rejected by maker"), s("Rejected by maker")},
                          {std::nullopt, keyText(s("marketPage_timeoutTip"))}};
    answer(R"({"code":0,"data":true})");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // An accepted order sets the quantity to 0, so without this line the second case would be
        // refused before anything was sent.
        form.setText(OrderTicketField::quantity, s("100"));
        submitAndWait();
        ASSERT_TRUE(submission->awaitingResult());
        eventBus().fire(OrderCreateTimeoutEvent(c.reason));
        drainBus();
        EXPECT_EQ(dialog().status, TradeResultDialogStatus::failure);
        EXPECT_EQ(dialog().subtitle, c.shown);
        // The watchdog was cancelled with the wait.
        clock.advanceBy(10s);
        EXPECT_EQ(dialog().subtitle, c.shown);
        submission->resultDialog().close();
    }
}

TEST_F(OrderTicketSubmissionTest, AnEventBeforeTheAnswerDecidesAndStartsNoWatchdog)
{
    form.selectOrderType(true);
    form.setText(OrderTicketField::price, s("1.19"));
    form.setStopsEnabled(true);
    form.setText(OrderTicketField::stopLoss, s("1.1"));
    // The order frame is on the bus before the answer is read.
    backend.routes().add("POST", prefix() + kCreatePath, [this](const BackendRequest &request) {
        // This route is added directly, not through serve(), so it has to record the request
        // itself.
        received->append(request);
        eventBus().fire(OrderCreateSuccessEventNew{});
        return jsonAnswer(R"({"code":0,"data":true})");
    });
    submitAndWait();
    drainBus();
    ASSERT_EQ(dialog().status, TradeResultDialogStatus::success);
    EXPECT_EQ(dialog().title, keyText(s("tradeOrder_limitOrderSubmitted")));
    EXPECT_EQ(dialog().subtitle, keyText(s("tradeOrder_limitOrderPendingFill")));
    EXPECT_TRUE(dialog().isLimitOrderPending);
    EXPECT_EQ(dialog().details.at(2).value, s("1.19"));
    clock.advanceBy(20s);
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::success);
    // One refresh comes from the success event and one from the accepted answer, although they
    // arrive in reverse order.
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("0"));
    EXPECT_EQ(form.text(OrderTicketField::stopLoss), QString());
    EXPECT_FALSE(form.stopsEnabled());
    // Acceptance clears the quantity and the stops but leaves the limit price for the next order.
    EXPECT_EQ(form.text(OrderTicketField::price), s("1.19"));
}

TEST_F(OrderTicketSubmissionTest, AnOpenMessageHoldsBackOthersAndPresses)
{
    form.setText(OrderTicketField::quantity, s("0"));
    submitAndWait();
    EXPECT_EQ(messages, QStringList{s("订单未提交|请输入大于 0 的下单数量")});
    EXPECT_TRUE(presenter->dialogs.empty());
    form.setText(OrderTicketField::quantity, s("100"));
    // The quantity is valid by now, so it is the open message alone that keeps this press from
    // sending a request.
    submitAndWait();
    submission->showOrderMessage(s("other"), s("t"));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(received->isEmpty());
    closeMessage();
    EXPECT_FALSE(submission->messageOpen());
    submission->showOrderMessage(s("other"), s("t"));
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(OrderTicketSubmissionTest, APriceUnavailableMessageBlocksMarketOrdersUntilTheNextQuote)
{
    // The phrase stands in capitals inside a longer sentence and is still recognised as a missing
    // price.
    answer(R"({"code":0,"data":false,"msg":"Order failed: CURRENT PRICE UNAVAILABLE"})");
    submitAndWait();
    EXPECT_EQ(form.quoteError(), s("Order failed: CURRENT PRICE UNAVAILABLE"));
    closeMessage();
    submitAndWait();
    EXPECT_EQ(messages.last(), s("订单未提交|当前方向的行情价格暂不可用，请等待行情更新"));
    // The second press was refused on the ticket itself: the back end still has one request.
    EXPECT_EQ(received->size(), 1);
    form.applyQuote(d("1.21"), d("1.2"));
    EXPECT_FALSE(form.quoteError().has_value());
}

TEST_F(OrderTicketSubmissionTest, ATicketGoneWhileWaitingClosesItsDialogAndHearsNoMore)
{
    answer(R"({"code":0,"data":true})");
    submitAndWait();
    ASSERT_TRUE(dialogOpen());
    // Destroys the submission while it waits. The event and the ten seconds that follow must not
    // reach it, so the count stays at the one refresh of the accepted answer.
    submission.reset();
    EXPECT_FALSE(dialogOpen());
    eventBus().fire(OrderCreateSuccessEventNew{});
    clock.advanceBy(10s);
    drainBus();
    EXPECT_EQ(refreshes, 1);
}

} // namespace
} // namespace tavrin
