/*
 * Runs the logic behind the position dialog against a local back end and checks what the user
 * sees, what is sent and how often the caller is told. A test opens the logic on a position,
 * submits a text and then reads the status, the recorded requests and the callback counter. The
 * position shown at opening and the one resolved at submit are separate inputs, so tests can make
 * them disagree. Parameter tables cover prefilled texts, refused input, exact request bodies and
 * the server's answers; single tests cover partial closes, time-outs and a dialog that is gone
 * before its answer.
 */
#include "app/modules/home/widgets/dialogs/controllers/asset_position_dialog_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_backend_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavrin {
namespace {

using Action = AssetPositionAction;

// Both texts are compared literally with the status message, so a change of wording in the logic
// has to be repeated here.
const QString staleContext = QStringLiteral("持仓或账户已变化，请刷新后重试");
const QString outcomeUnknown = QStringLiteral("请求结果暂未确认，请刷新持仓后确认");

// Keeps the optional that parsing returns, so a table can put {} beside it for a value the
// position lacks.
std::optional<Decimal> d(const char *text) { return Decimal::parse(QByteArrayView(text)); }

class AssetPositionDialogLogicTest : public test::AssetPositionBackendFixture {
protected:
    // The dialog as opened on the live position of that instrument.
    std::shared_ptr<AssetPositionDialogLogic> open(const QString &ticker, Action action)
    {
        // The dereference needs an open position on that ticker; the tests here use EURUSD and
        // BTCUSDT, which the demo account holds.
        return openOn(*livePosition(ticker), action, resolverOf(ticker));
    }

    // Takes the shown position and the resolver apart, so that a test can let the live state
    // differ from what the dialog was opened on.
    std::shared_ptr<AssetPositionDialogLogic> openOn(OrderItemDTO shown, Action action,
                                                     AssetPositionDialogLogic::PositionResolver resolve)
    {
        return std::make_shared<AssetPositionDialogLogic>(registered<ApiProvider>(), std::move(shown), action,
                                                          std::move(resolve), [this] { ++changes; });
    }

    // Runs the submit to its end, so the caller can check the final status on the next line. A
    // submit that has to stay in flight goes through launch instead.
    static void submit(AssetPositionDialogLogic &logic, const QString &text) { test::runTask(logic.submit(text)); }

    // Calls of the change callback: 0 after a refusal, 1 once the dialog is done or its outcome is
    // unconfirmed.
    int changes = 0;
};

// One shown position with its prefilled text and closable quantity; an empty optional is a field
// the position does not have.
struct InitialCase {
    const char *name;
    Action action;
    std::optional<Decimal> qty, stopProfit, stopLose;
    const char *text;
    const char *closable;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const InitialCase &c, std::ostream *out) { *out << c.name; }

// Needs no back end, because both functions under test are static and work on a position built by
// hand.
class AssetPositionInitialTextTest : public ::testing::TestWithParam<InitialCase> {};

TEST_P(AssetPositionInitialTextTest, StartsFromTheShownPosition)
{
    const InitialCase &c = GetParam();
    OrderItemDTO position;
    position.qty = typedOf<Quantity>(c.qty);
    position.stopProfit = typedOf<Price>(c.stopProfit);
    position.stopLose = typedOf<Price>(c.stopLose);
    EXPECT_EQ(AssetPositionDialogLogic::initialText(position, c.action), QString::fromUtf8(c.text));
    EXPECT_EQ(AssetPositionDialogLogic::closableQuantity(position), QString::fromUtf8(c.closable));
}

// Trailing zeros go: 0.50 reads 0.5 and 44500.0 reads 44500. A limit of zero or below counts as
// not set and gives an empty text. Each mode reads only its own limit, so NoStopLoss stays empty
// although a take profit of 1.095 is there. The closable quantity follows qty in every mode, with
// a dash when it is absent.
INSTANTIATE_TEST_SUITE_P(
    Modes, AssetPositionInitialTextTest,
    ::testing::Values(InitialCase{"CloseQuantity", Action::close, d("0.50"), {}, {}, "0.5", "0.5"},
                      InitialCase{"CloseWithoutQuantity", Action::close, {}, {}, {}, "", "—"},
                      InitialCase{"TakeProfit", Action::takeProfit, d("1"), d("1.095"), d("1.07"), "1.095", "1"},
                      InitialCase{"ZeroTakeProfit", Action::takeProfit, d("1"), d("0"), d("1.07"), "", "1"},
                      InitialCase{"NegativeTakeProfit", Action::takeProfit, d("1"), d("-2"), {}, "", "1"},
                      InitialCase{"NoStopLoss", Action::stopLoss, d("1"), d("1.095"), {}, "", "1"},
                      InitialCase{"StopLoss", Action::stopLoss, d("1"), {}, d("44500.0"), "44500", "1"}),
    [](const ::testing::TestParamInfo<InitialCase> &info) { return std::string(info.param.name); });

struct RefusedCase {
    const char *name;
    Action action;
    const char *text;
};

void PrintTo(const RefusedCase &c, std::ostream *out) { *out << c.name; }

// The fixture is already a GoogleTest class, so the parameter comes in through WithParamInterface
// rather than through TestWithParam.
class AssetPositionRefusedInputTest : public AssetPositionDialogLogicTest,
                                      public ::testing::WithParamInterface<RefusedCase> {};

// A value that is no number, zero or below, or (closing) more than the live
// position holds is refused with the mode's message and sends nothing.
TEST_P(AssetPositionRefusedInputTest, ShowsTheModesMessageAndSendsNothing)
{
    const RefusedCase &c = GetParam();
    auto logic = open(QStringLiteral("EURUSD"), c.action);
    submit(*logic, QString::fromUtf8(c.text));
    // Compared with the logic's own text for the mode, so the wording may change without touching
    // this test.
    EXPECT_EQ(logic->status().value().message, logic->texts().invalid);
    EXPECT_TRUE(logic->status().value().editing());
    EXPECT_EQ(orderRequests(), 0);
    EXPECT_EQ(changes, 0);
}

// EURUSD holds 10000, so 10000.01 is refused for being 0.01 too much. A comma is no decimal point,
// and 0.000 is still zero. Blank input is refused only when closing: in the two limit modes it is
// a valid request to clear the limit, which is why they have no empty case here.
INSTANTIATE_TEST_SUITE_P(
    Values, AssetPositionRefusedInputTest,
    ::testing::Values(RefusedCase{"CloseZero", Action::close, "0"}, RefusedCase{"CloseNegative", Action::close, "-1"},
                      RefusedCase{"CloseText", Action::close, "abc"}, RefusedCase{"CloseEmpty", Action::close, "  "},
                      RefusedCase{"CloseMoreThanHeld", Action::close, "10000.01"},
                      RefusedCase{"CloseTwoPoints", Action::close, "1.2.3"},
                      RefusedCase{"TakeProfitZero", Action::takeProfit, "0"},
                      RefusedCase{"TakeProfitNegative", Action::takeProfit, "-1.1"},
                      RefusedCase{"TakeProfitText", Action::takeProfit, "1,5"},
                      RefusedCase{"StopLossZero", Action::stopLoss, "0.000"},
                      RefusedCase{"StopLossNegative", Action::stopLoss, "-3"},
                      RefusedCase{"StopLossText", Action::stopLoss, "x"}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST_F(AssetPositionDialogLogicTest, AVanishedPositionOrContextSendsNothing)
{
    OrderItemDTO withoutId = *livePosition(QStringLiteral("EURUSD"));
    // A position without an id cannot be named in a request, so it has to be treated like one that
    // is gone.
    withoutId.orderId = OrderId();
    const std::vector<AssetPositionDialogLogic::PositionResolver> resolvers = {
        [] { return std::optional<OrderItemDTO>(); }, [withoutId] { return std::optional(withoutId); }};
    for (const auto &resolve : resolvers) {
        auto logic = openOn(*livePosition(QStringLiteral("EURUSD")), Action::close, resolve);
        // 1000 is well within the 10000 held, so the quantity cannot be the reason for the
        // refusal.
        submit(*logic, QStringLiteral("1000"));
        EXPECT_EQ(logic->status().value().message, staleContext);
        EXPECT_TRUE(logic->status().value().editing());
    }
    EXPECT_EQ(orderRequests(), 0);
}

// The upper limit is the quantity resolved at submit, not the one shown at opening: 10000 is
// shown, 4000 is closed elsewhere, 6000 is left, and the prefilled 10000 is refused.
TEST_F(AssetPositionDialogLogicTest, ClosingMoreThanIsLeftAfterAPartialCloseElsewhereIsRefused)
{
    const OrderItemDTO shown = *livePosition(QStringLiteral("EURUSD"));
    OrderCloseDTO elsewhere;
    elsewhere.orderId = shown.orderId;
    elsewhere.qty = typedOf<Quantity>(d("4000"));
    ASSERT_TRUE(test::runTask(registered<ApiProvider>()->orderCloseOrder(elsewhere)).data);
    // The close above went to an order endpoint too; without clearing, the count below would be 1
    // and not 0.
    backend.clearReceivedRequests();

    auto logic = openOn(shown, Action::close, resolverOf(QStringLiteral("EURUSD")));
    submit(*logic, AssetPositionDialogLogic::initialText(shown, Action::close));
    EXPECT_EQ(logic->status().value().message, logic->texts().invalid);
    EXPECT_EQ(orderRequests(), 0);
}

struct SentCase {
    const char *name;
    const char *ticker;
    Action action;
    const char *text;
    // The body with "%1" in place of the order id.
    const char *body;
    // The status line expected once the request has been accepted.
    const char *success;
};

void PrintTo(const SentCase &c, std::ostream *out) { *out << c.name; }

class AssetPositionSentTest : public AssetPositionDialogLogicTest, public ::testing::WithParamInterface<SentCase> {};

// An accepted request is sent once with exactly this body; the dialog is
// then done and tells its caller once.
TEST_P(AssetPositionSentTest, SendsThisBodyAndEndsDone)
{
    const SentCase &c = GetParam();
    const QString ticker = QString::fromLatin1(c.ticker);
    // Read before the submit, since closing the whole quantity may leave no position to look up
    // afterwards.
    const QString orderId = livePosition(ticker)->orderId->text();
    auto logic = open(ticker, c.action);
    submit(*logic, QString::fromUtf8(c.text));

    const QList<QByteArray> bodies =
        bodiesOf(c.action == Action::close ? QStringLiteral("close-order") : QStringLiteral("modify-stop-profit-loss"));
    // Must stop the test on a mismatch, because front() on an empty list is not allowed.
    ASSERT_EQ(bodies.size(), 1);
    // A comparison of the whole text, so field order, explicit nulls and numbers written as
    // strings all count.
    EXPECT_EQ(QString::fromUtf8(bodies.front()), QString::fromUtf8(c.body).arg(orderId));
    // Also catches an extra request to an order operation other than the one filtered above.
    EXPECT_EQ(orderRequests(), 1);
    EXPECT_EQ(logic->status().value(), AssetPositionDialogStatus{.done = true});
    EXPECT_EQ(logic->statusLine(), QString::fromUtf8(c.success));
    EXPECT_EQ(changes, 1);
    submit(*logic, QString::fromUtf8(c.text));
    EXPECT_EQ(orderRequests(), 1) << "done is final";
}

// Blanks around a number are dropped, so " 0.2 " sends 0.2. Changing one limit sends the other
// along unchanged: a new take profit of 41500.5 on BTCUSDT still carries the stop loss 44500.
// Clearing sends null together with a true clear flag for that limit alone; null with a false
// flag, as for the stop loss in ClearTakeProfit, merely says that the position has none.
INSTANTIATE_TEST_SUITE_P(
    Modes, AssetPositionSentTest,
    ::testing::Values(
        SentCase{"CloseThePrefilledQuantity", "EURUSD", Action::close, "10000",
                 R"({"userId":null,"orderId":"%1","qty":"10000"})", "平仓请求已提交"},
        SentCase{"ClosePart", "BTCUSDT", Action::close, " 0.2 ", R"({"userId":null,"orderId":"%1","qty":"0.2"})",
                 "平仓请求已提交"},
        SentCase{"SetTakeProfitKeepingTheStopLoss", "BTCUSDT", Action::takeProfit, "41500.5",
                 R"({"userId":null,"orderId":"%1","qty":null,"price":null,"stopLose":"44500","stopProfit":"41500.5","clearStopLoss":false,"clearTakeProfit":false})",
                 "止盈已更新。"},
        SentCase{"ClearStopLossKeepingTheTakeProfit", "BTCUSDT", Action::stopLoss, "",
                 R"({"userId":null,"orderId":"%1","qty":null,"price":null,"stopLose":null,"stopProfit":"41000","clearStopLoss":true,"clearTakeProfit":false})",
                 "止损已更新。"},
        SentCase{"ClearTakeProfit", "EURUSD", Action::takeProfit, " ",
                 R"({"userId":null,"orderId":"%1","qty":null,"price":null,"stopLose":null,"stopProfit":null,"clearStopLoss":false,"clearTakeProfit":true})",
                 "止盈已更新。"}),
    [](const ::testing::TestParamInfo<SentCase> &info) { return std::string(info.param.name); });

// Checks the effect in the server's state rather than the body: closing 0.2 of 0.5 leaves 0.3, and
// clearing the stop loss must not touch the take profit of 41000.
TEST_F(AssetPositionDialogLogicTest, TheServerCarriesOutTheChange)
{
    auto close = open(QStringLiteral("BTCUSDT"), Action::close);
    submit(*close, QStringLiteral("0.2"));
    EXPECT_EQ(livePosition(QStringLiteral("BTCUSDT"))->qty, d("0.3"));
    auto clear = open(QStringLiteral("BTCUSDT"), Action::stopLoss);
    submit(*clear, QString());
    EXPECT_EQ(livePosition(QStringLiteral("BTCUSDT"))->stopLose, std::nullopt);
    EXPECT_EQ(livePosition(QStringLiteral("BTCUSDT"))->stopProfit, d("41000"));
}

// An answer given by its code and msg, with the text the dialog should show for it.
struct AnswerCase {
    const char *name;
    Action action;
    qint64 code;
    const char *msg;
    const char *shown;
};

void PrintTo(const AnswerCase &c, std::ostream *out) { *out << c.name; }

class AssetPositionNotAcceptedTest : public AssetPositionDialogLogicTest,
                                     public ::testing::WithParamInterface<AnswerCase> {};

// A refusal (a business code, or success with false) shows the server's
// message or the mode's own and leaves the dialog editable.
TEST_P(AssetPositionNotAcceptedTest, ShowsTheRefusalAndStaysEditable)
{
    const AnswerCase &c = GetParam();
    auto logic = open(QStringLiteral("EURUSD"), c.action);
    // The data is false in each case, so only code and msg decide which text appears.
    answerEverythingWith(test::envelope(c.code, QString::fromUtf8(c.msg), false));
    // 1.5 is valid in every mode, being above zero and below the 10000 held, so the request really
    // leaves.
    submit(*logic, QStringLiteral("1.5"));
    // Comparing the whole status also proves that done, submitting and unconfirmed are all unset.
    EXPECT_EQ(logic->status().value(), AssetPositionDialogStatus{.message = QString::fromUtf8(c.shown)});
    EXPECT_EQ(changes, 0);
    submit(*logic, QStringLiteral("2"));
    EXPECT_EQ(backend.receivedRequests().size(), 2) << "the user may submit again";
}

// The server's message is trimmed and wins when something is left of it; with code 0 a blank one
// falls back to the text of the mode. Code 1002 without a message shows the unconfirmed wording,
// yet the dialog stays editable, unlike in the unknown outcomes further down.
INSTANTIATE_TEST_SUITE_P(
    Answers, AssetPositionNotAcceptedTest,
    ::testing::Values(AnswerCase{"ChangeFalse", Action::takeProfit, 0, "", "交易服务未接受修改请求。"},
                      AnswerCase{"StopLossFalse", Action::stopLoss, 0, "  ", "交易服务未接受修改请求。"},
                      AnswerCase{"CloseFalse", Action::close, 0, "", "交易服务未接受平仓请求。"},
                      AnswerCase{"FalseWithMessage", Action::close, 0, " Market closed ", "Market closed"},
                      AnswerCase{"BusinessCode", Action::takeProfit, 1002, " Price out of range ", "Price out of range"},
                      AnswerCase{"BusinessCodeWithoutMessage", Action::close, 1002, "", "请求结果暂未确认，请刷新持仓后确认"}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

TEST_F(AssetPositionDialogLogicTest, TheServersOwnRefusalKeepsTheDialogEditable)
{
    // The resolver still believes in the whole position; the server holds less.
    const OrderItemDTO shown = *livePosition(QStringLiteral("EURUSD"));
    // The submitted 15000 passes the local check against the believed 20000 but exceeds the 10000
    // on the server, so the refusal has to come from there.
    OrderItemDTO believed = shown;
    believed.qty = typedOf<Quantity>(d("20000"));
    auto logic = openOn(shown, Action::close, [believed] { return std::optional(believed); });
    submit(*logic, QStringLiteral("15000"));
    const AssetPositionDialogStatus status = logic->status().value();
    EXPECT_TRUE(status.editing());
    // Looks only for the held quantity within the message, since the rest of the wording belongs
    // to the server.
    EXPECT_TRUE(status.message && status.message->contains(QStringLiteral("10000"))) << qPrintable(status.message.value_or(QString()));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(livePosition(QStringLiteral("EURUSD"))->qty, d("10000"));
}

// An answer from which success or refusal cannot be told, with its HTTP status.
struct UnknownCase {
    const char *name;
    JsonValue answer;
    int status;
};

void PrintTo(const UnknownCase &c, std::ostream *out) { *out << c.name; }

class AssetPositionUnknownOutcomeTest : public AssetPositionDialogLogicTest,
                                        public ::testing::WithParamInterface<UnknownCase> {};

// An answer that does not say whether the server acted leaves only the way
// out, and the caller is told to look again.
TEST_P(AssetPositionUnknownOutcomeTest, IsFinalAndTellsTheCallerOnce)
{
    const UnknownCase &c = GetParam();
    auto logic = open(QStringLiteral("EURUSD"), Action::close);
    answerEverythingWith(c.answer, c.status);
    submit(*logic, QStringLiteral("100"));
    EXPECT_EQ(logic->status().value(), (AssetPositionDialogStatus{.unconfirmed = true, .message = outcomeUnknown}));
    // The caller is told although nothing is confirmed, because the position may have changed.
    EXPECT_EQ(changes, 1);
    submit(*logic, QStringLiteral("100"));
    EXPECT_EQ(backend.receivedRequests().size(), 1) << "unconfirmed is final";
}

// Code 0 with the string "yes" is neither true nor false, so it counts as unknown and not as a
// refusal. An HTTP status of 500 is unknown as well, even though its envelope carries a message.
INSTANTIATE_TEST_SUITE_P(
    Answers, AssetPositionUnknownOutcomeTest,
    ::testing::Values(UnknownCase{"DataNotABoolean", test::envelope(0, QString(), JsonValue(QStringLiteral("yes"))), 200},
                      UnknownCase{"ServerError", test::envelope(500, QStringLiteral("Internal"), JsonValue()), 500}),
    [](const ::testing::TestParamInfo<UnknownCase> &info) { return std::string(info.param.name); });

TEST_F(AssetPositionDialogLogicTest, ATimeOutIsUnconfirmedAndASecondPressWhileInFlightSendsNothing)
{
    auto logic = open(QStringLiteral("EURUSD"), Action::takeProfit);
    answerNothing();
    // A QCoro task runs at once up to its first suspension, so the submitting flag can be checked
    // on the next line without an event loop.
    const auto first = launch(logic->submit(QStringLiteral("1.2")));
    EXPECT_TRUE(logic->status().value().submitting);
    // Returns without a request of its own. A second request would also break the wait below,
    // which expects the peer to have read exactly one.
    submit(*logic, QStringLiteral("1.3"));
    timeOutTheRequest([&] { return *first; });
    EXPECT_EQ(silent.requests().size(), 1);
    EXPECT_EQ(logic->status().value(), (AssetPositionDialogStatus{.unconfirmed = true, .message = outcomeUnknown}));
    EXPECT_EQ(changes, 1);
}

TEST_F(AssetPositionDialogLogicTest, AnAnswerAfterTheDialogWentAwayIsIgnored)
{
    auto logic = open(QStringLiteral("EURUSD"), Action::close);
    answerNothing();
    const auto ended = launch(logic->submit(QStringLiteral("100")));
    // Drops the test's handle while the request is still unanswered. The launched task must
    // nevertheless run to its end, which the wait below checks, and must not call the callback.
    logic.reset();
    timeOutTheRequest([&] { return *ended; });
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace tavrin
