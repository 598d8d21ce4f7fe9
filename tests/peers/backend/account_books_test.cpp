/*
 * Checks that each account's trading book is closed to the other account and open to its owner.
 * The fixture holds a session signed in as the demo account and a bearer token for a second one.
 * Tests send requests under either identity, then judge the result by the code in the answer, by
 * reading the account back through the API, or by looking directly into the server's state.
 */
#include "app_api_session.h"
#include "backend/server/backend_codes.h"

#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::at;
using test::BackendAnswer;

// Every read of an account's trading book, as the account sees it.
constexpr const char *kReads[][2] = {
    {"order/get-holding-orders", R"({"page":1,"pageSize":50,"query":{"coinType":100}})"},
    {"order/get-holding-orders", R"({"page":1,"pageSize":50,"query":{"coinType":0}})"},
    {"order/trade-history", R"({"page":1,"pageSize":50,"query":{"coinType":100}})"},
    {"order/trade-history", R"({"page":1,"pageSize":50,"query":{"coinType":0}})"},
    {"order/trade-history-stat", R"({"coinType":100})"},
    {"fund/get-spot-wallet", "{}"},
    {"fund/get-wallet-record", R"({"page":1,"pageSize":50,"query":{"coinType":100}})"},
    {"fund/get-wallet-record", R"({"page":1,"pageSize":50,"query":{"coinType":0}})"},
    {"fund/get-wallet-record-stat", R"({"coinType":0})"},
    {"fund/get-my-spot-order-list", R"({"page":1,"pageSize":50,"query":{"coinType":100}})"},
};

class AccountBooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The account has to be registered before a token can be requested with its credentials.
        session.registerAccount("b@tavrin.test", 0, "Other1234");
        other = "Bearer " + session.accessTokenOf(QStringLiteral("b@tavrin.test"), QStringLiteral("Other1234"));
    }

    // The compact text of every read of the account with this token.
    QByteArray everything(const QByteArray &bearer)
    {
        // Each answer is prefixed with its action, so a failed comparison shows which read
        // differs. A status other than 200 is recorded as a failure without ending the loop, so
        // the remaining reads still run.
        QByteArray all;
        for (const auto &[action, body] : kReads) {
            const BackendAnswer answer = session.postWithAuthorization(QString::fromLatin1(action), bearer, body);
            EXPECT_EQ(answer.status, 200) << action;
            all += QByteArray(action) + ' ' + Json::compact(answer.body) + '\n';
        }
        return all;
    }

    // A reference to the server's own state, not a snapshot: calling it again after a request
    // shows what the request changed.
    const DemoTradingAccount &demoBook() { return session.server().state().trading; }

    test::AppApiSession session; // signed in as the demo account
    QByteArray other;            // "Bearer <token>" of the second account
};

// Tries to close, modify and cancel the demo account's orders with the second account's token,
// then places an order as the second account, and expects the demo account's reads to stay the
// same throughout.
TEST_F(AccountBooksTest, AnotherAccountsTokenFindsNoneOfTheAccountsOrders)
{
    // These two are assertions that end the test, because first() below must not be called on an
    // empty list.
    ASSERT_FALSE(demoBook().positions().isEmpty());
    ASSERT_FALSE(demoBook().pendingOrders().isEmpty());
    const QString position = demoBook().positions().first().orderId;
    const QString pending = demoBook().pendingOrders().first().orderId;
    // Taken before the first attempt, as the baseline for the comparison at the end.
    const QByteArray before = everything(session.bearer());

    const QByteArray p = position.toLatin1();
    const QByteArray q = pending.toLatin1();
    // The raw strings close around the id, so an id of 7 gives {"orderId":"7"}. The last two
    // entries swap the kinds, closing a pending order and cancelling an open position, so that
    // neither action reveals an id of the other kind.
    const QList<std::pair<const char *, QByteArray>> attempts{
        {"order/close-order", R"({"orderId":")" + p + R"("})"},
        {"order/close-order", R"({"orderId":")" + p + R"(","qty":"1"})"},
        {"order/modify-stop-profit-loss", R"({"orderId":")" + p + R"(","stopLose":"1.00001"})"},
        {"order/modify-stop-profit-loss", R"({"orderId":")" + p + R"(","clearTakeProfit":true})"},
        {"order/modify-stop-profit-loss", R"({"orderId":")" + q + R"(","price":"1990.00"})"},
        {"order/cancel-order", R"({"orderId":")" + q + R"("})"},
        {"order/close-order", R"({"orderId":")" + q + R"("})"},
        {"order/cancel-order", R"({"orderId":")" + p + R"("})"},
    };
    for (const auto &[action, body] : attempts) {
        const BackendAnswer answer = session.postWithAuthorization(QString::fromLatin1(action), other, body);
        // The envelope's refusal of an order that is not there: the other
        // account cannot even tell that the id exists.
        EXPECT_EQ(answer.status, 200) << action << ' ' << body.constData();
        EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(BackendCode::unknownOrder))
            << action << ' ' << body.constData();
    }
    // Its own trading, too, stays in its own book.
    const BackendAnswer own = session.postWithAuthorization(
        QStringLiteral("order/create-order"), other,
        R"({"ticker":"EURUSD","orderType":1,"orderSide":1,"qty":"1000","price":"1.05000","coinType":100,"marginRate":100,"walletType":0})");
    // The order must be accepted; a refused one would leave the comparison below with no trade of
    // the other account to detect.
    EXPECT_EQ(at(own.body, QStringLiteral("code")), JsonValue(0));

    // Compares the text of all the reads, so a changed order, wallet amount or history record
    // fails here even if every attempt was answered with a refusal.
    EXPECT_EQ(everything(session.bearer()), before);
}

// Compares the starting wallet amount and holdings of both accounts: the contents must match while
// the order ids differ.
TEST_F(AccountBooksTest, EachAccountStartsWithTheDemoDataUnderIdsOfItsOwn)
{
    // The paths differ by helper: session.data is searched from "amount", while a full answer body
    // needs the "data." prefix.
    const JsonValue mine = at(session.data(QStringLiteral("fund/get-spot-wallet")), QStringLiteral("amount"));
    const BackendAnswer wallet = session.postWithAuthorization(QStringLiteral("fund/get-spot-wallet"), other, "{}");
    EXPECT_EQ(at(wallet.body, QStringLiteral("data.amount")), mine);

    const QByteArray holdings = R"({"page":1,"pageSize":50,"query":{"coinType":100}})";
    const JsonValue theirs =
        at(session.postWithAuthorization(QStringLiteral("order/get-holding-orders"), other, holdings).body,
           QStringLiteral("data.items"));
    const JsonValue ours = at(session.data(QStringLiteral("order/get-holding-orders"), holdings), QStringLiteral("items"));
    // The loop indexes both lists with one counter, so unequal sizes must end the test here. The
    // check for emptiness that follows keeps the loop from passing without comparing anything.
    ASSERT_EQ(theirs.asArray().size(), ours.asArray().size());
    ASSERT_FALSE(ours.asArray().isEmpty());
    // Holdings are paired by position, so both accounts must list them in the same order.
    for (qsizetype i = 0; i < ours.asArray().size(); ++i) {
        EXPECT_EQ(at(theirs.asArray().at(i), QStringLiteral("ticker")), at(ours.asArray().at(i), QStringLiteral("ticker")));
        EXPECT_NE(at(theirs.asArray().at(i), QStringLiteral("orderId")),
                  at(ours.asArray().at(i), QStringLiteral("orderId")));
    }
}

// The counterpart of the refusals above: the same cancel request succeeds with the owner's token.
TEST_F(AccountBooksTest, TheOwnerStillActsOnItsOrders)
{
    // The id is copied out before the cancel removes its order from the book.
    const QByteArray pending = demoBook().pendingOrders().first().orderId.toLatin1();
    const BackendAnswer cancelled =
        session.post(QStringLiteral("order/cancel-order"), R"({"orderId":")" + pending + R"("})");
    EXPECT_EQ(at(cancelled.body, QStringLiteral("code")), JsonValue(0));
    // Only one order is cancelled, so this holds only if the demo book starts with exactly one
    // pending order.
    EXPECT_TRUE(demoBook().pendingOrders().isEmpty());
}

} // namespace
} // namespace tavrin
