/*
 * Runs orders through the demo account's endpoints and checks the results to the last decimal.
 * Each test has its own session with seeded holdings; it sends an action, then reads the wallet,
 * holdings, history or ledger back through the API. The first tests follow accepted orders and
 * their margin, fees and profit; the later ones send values to be refused, and where the account
 * must stay unchanged they take snapshots before and compare after. JSON bodies are put together
 * from raw text, so a value can go out as a string, a number or something unreadable.
 */
#include "app_api_session.h"
#include "backend/server/backend_codes.h"
#include "backend/server/body_limit.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::at;

// The road of an order through the demo account: placed, listed, changed,
// closed or withdrawn, with the wallet moving by exact decimals. The
// seeded USDT side: balance 10097.9275, margin 2283.2 held by two
// positions, 300 frozen (a limit order's 100 and a 200 withdrawal under
// review).
class OrderRoadTest : public ::testing::Test {
protected:
    // Asks the server anew on each call, so two calls around an action show the change. Amounts
    // come as text, which keeps the comparisons exact.
    JsonValue wallet(const char *key) { return at(session.data(QStringLiteral("fund/get-spot-wallet")), QString::fromLatin1(key)); }

    // The holdings in USDT of one order type (0 positions, 1 pending).
    JsonArray holdings(int orderType)
    {
        const QByteArray body = R"({"page":1,"pageSize":50,"query":{"coinType":100,"orderType":)"
                                + QByteArray::number(orderType) + "}}";
        return at(session.data(QStringLiteral("order/get-holding-orders"), body), QStringLiteral("items")).toArray();
    }

    // Returns the first holding of that ticker, or an empty object when there is none. With two
    // orders of one type on a ticker the second stays unseen.
    JsonObject holding(const QString &ticker, int orderType)
    {
        for (const JsonValue &item : holdings(orderType)) {
            if (item.toObject().value(u"ticker") == JsonValue(ticker))
                return item.toObject();
        }
        return {};
    }

    JsonValue ledgerTotal()
    {
        return at(session.data(QStringLiteral("fund/get-wallet-record-stat"), R"({"coinType":100})"),
                  QStringLiteral("totalProfile"));
    }

    // Accepted actions answer true rather than the changed order, so callers read the effect back
    // through wallet() or holding().
    void expectOk(const char *action, const QByteArray &body)
    {
        EXPECT_EQ(session.data(QString::fromLatin1(action), body), JsonValue(true)) << action;
    }

    test::AppApiSession session;
};

TEST_F(OrderRoadTest, MarketOrderOpensAPositionThatClosesInTwoParts)
{
    // 2.5 at the ask of 2250.60 is worth 5626.50. At a margin rate of 10 that holds 562.65, and
    // the fee of 2.81325 is 0.05% of the worth. The balance pays the fee at once: 10097.9275 -
    // 2.81325 = 10095.11425.
    expectOk("order/create-order", R"({"ticker":"ETHUSDT","orderType":0,"orderSide":1,"qty":"2.5","coinType":100,)"
                                   R"("walletType":0,"price":"2250.60","marginRate":10,"stopLoss":null,)"
                                   R"("takeProfit":null,"marketType":2})");
    const JsonObject position = holding(QStringLiteral("ETHUSDT"), 0);
    ASSERT_FALSE(position.isEmpty());
    EXPECT_EQ(position.value(u"price"), JsonValue("2250.6")); // filled at the ask
    EXPECT_EQ(position.value(u"marginAmount"), JsonValue("562.65"));
    EXPECT_EQ(position.value(u"fee"), JsonValue("2.81325"));
    EXPECT_EQ(position.value(u"profit"), JsonValue("-1.25")); // valued at the bid 2250.10
    EXPECT_EQ(wallet("amount"), JsonValue("10095.11425"));
    EXPECT_EQ(wallet("marginAmount"), JsonValue("2845.85"));
    // 279.25 from the seeded positions less the 1.25 lost here to the spread.
    EXPECT_EQ(wallet("floatingPnl"), JsonValue("278"));
    // The free margin counts the floating profit: 10,095.11425 + 278 -
    // 2,845.85 held - 300 frozen.
    EXPECT_EQ(wallet("availableBalance"), JsonValue("7227.26425"));

    const QByteArray orderId = position.value(u"orderId").toString().toLatin1();
    // Closing 1 of 2.5 releases two fifths of the margin: 562.65 x 1.5 / 2.5 = 337.59 stays held.
    expectOk("order/close-order", R"({"userId":null,"orderId":")" + orderId + R"(","qty":"1"})");
    const JsonObject rest = holding(QStringLiteral("ETHUSDT"), 0);
    EXPECT_EQ(rest.value(u"qty"), JsonValue("1.5"));
    EXPECT_EQ(rest.value(u"marginAmount"), JsonValue("337.59"));

    expectOk("order/close-order", R"({"userId":null,"orderId":")" + orderId + R"(","qty":null})");
    EXPECT_TRUE(holding(QStringLiteral("ETHUSDT"), 0).isEmpty());
    // A page of two takes the newest closes, which are the two parts of this order under one id;
    // index 0 is the later part, of 1.5.
    const JsonArray history =
        at(session.data(QStringLiteral("order/trade-history"), R"({"page":1,"pageSize":2,"query":{"coinType":100}})"),
           QStringLiteral("items"))
            .toArray();
    ASSERT_EQ(history.size(), 2);
    for (const JsonValue &trade : history) {
        EXPECT_EQ(trade.toObject().value(u"orderId"), JsonValue(QString::fromLatin1(orderId)));
        EXPECT_EQ(trade.toObject().value(u"closePrice"), JsonValue("2250.1"));
    }
    // (2250.10 - 2250.60) x 1.5 = -0.75, with the fee kept apart: 0.05% of 2250.10 x 1.5 = 3375.15
    // is 1.687575.
    EXPECT_EQ(at(history.at(0), QStringLiteral("profit")), JsonValue("-0.75"));
    EXPECT_EQ(at(history.at(0), QStringLiteral("closeFee")), JsonValue("1.687575"));

    // Less the loss of 1.25 and the closing fees 1.12505 and 1.687575.
    EXPECT_EQ(wallet("amount"), JsonValue("10091.051625"));
    EXPECT_EQ(wallet("marginAmount"), JsonValue("2283.2"));
    // With the seeded positions' floating profit of 279.25 and 300 frozen.
    EXPECT_EQ(wallet("availableBalance"), JsonValue("7787.101625"));
    // The wallet's records must add up to the balance, so a booking that reached just one of the
    // two would show here.
    EXPECT_EQ(ledgerTotal(), wallet("amount"));
    EXPECT_EQ(at(session.data(QStringLiteral("order/trade-history-stat"), R"({"coinType":100})"),
                 QStringLiteral("totalProfile")),
              JsonValue("123.75"));
}

TEST_F(OrderRoadTest, LimitOrderFreezesMarginUntilWithdrawn)
{
    expectOk("order/create-order", R"({"ticker":"BTCUSDT","orderType":1,"orderSide":1,"qty":"0.1","coinType":100,)"
                                   R"("walletType":0,"price":"40000","marginRate":20,"marketType":2})");
    const JsonObject order = holding(QStringLiteral("BTCUSDT"), 1);
    ASSERT_FALSE(order.isEmpty());
    // 0.1 x 40000 / 20 = 200, which joins the seeded 300 as frozen money, not as a position's
    // margin.
    EXPECT_EQ(order.value(u"marginAmount"), JsonValue("200"));
    EXPECT_EQ(wallet("freezeAmount"), JsonValue("500"));
    EXPECT_EQ(wallet("amount"), JsonValue("10097.9275")); // no fee until it fills

    const QByteArray orderId = order.value(u"orderId").toString().toLatin1();
    // A new price refigures the frozen margin: 0.1 x 41000 / 20 = 205, so 500 becomes 505.
    expectOk("order/modify-stop-profit-loss", R"({"userId":null,"orderId":")" + orderId
                                                  + R"(","qty":null,"price":"41000","stopLose":"39000"})");
    EXPECT_EQ(holding(QStringLiteral("BTCUSDT"), 1).value(u"stopLose"), JsonValue("39000"));
    EXPECT_EQ(wallet("freezeAmount"), JsonValue("505"));

    expectOk("order/cancel-order", R"({"userId":null,"orderId":")" + orderId + R"("})");
    EXPECT_TRUE(holding(QStringLiteral("BTCUSDT"), 1).isEmpty());
    // All 205 come back and no fee was paid, so 10097.9275 + 279.25 - 2283.2 - 300 = 7793.9775 is
    // free again.
    EXPECT_EQ(wallet("freezeAmount"), JsonValue("300"));
    EXPECT_EQ(wallet("availableBalance"), JsonValue("7793.9775"));
}

TEST_F(OrderRoadTest, StopsOfAPositionChangeAndClear)
{
    const QByteArray orderId = holding(QStringLiteral("EURUSD"), 0).value(u"orderId").toString().toLatin1();
    EXPECT_EQ(holding(QStringLiteral("EURUSD"), 0).value(u"stopProfit"), JsonValue("1.095"));
    // One request sets one stop and clears the other. The clearing is asked for by clearTakeProfit
    // next to the null, and the new stop loss must not be lost with it.
    expectOk("order/modify-stop-profit-loss", R"({"orderId":")" + orderId
                                                  + R"(","stopLose":"1.07","stopProfit":null,"clearTakeProfit":true})");
    const JsonObject position = holding(QStringLiteral("EURUSD"), 0);
    EXPECT_EQ(position.value(u"stopLose"), JsonValue("1.07"));
    EXPECT_TRUE(position.value(u"stopProfit").isNull());
}

TEST_F(OrderRoadTest, RefusedOrdersChangeNothing)
{
    const QByteArray eur = holding(QStringLiteral("EURUSD"), 0).value(u"orderId").toString().toLatin1();
    // The tail shared by most create rows; it has no closing brace, which each row adds after it.
    const QByteArray order = R"("orderType":0,"orderSide":1,"coinType":100,"walletType":0)";
    struct Case {
        const char *action;
        QByteArray body;
        int code;
    };
    // A value that is present but not allowed, such as margin rate 7 or quantity 0, is a refused
    // order, while a missing quantity is a bad request. In the balance row, 100 ETHUSDT at the ask
    // of 2250.60 and rate 5 need 45,012 of margin against 7793.9775 free. A new price is refused
    // for EURUSD because that order is already an open position.
    const Case cases[] = {
        {"order/create-order", R"({"ticker":"NOPE","qty":"1","marginRate":10,)" + order + "}", BackendCode::unknownTicker},
        {"order/create-order", R"({"ticker":"ETHUSDT","qty":"1","marginRate":7,)" + order + "}", BackendCode::orderRefused},
        {"order/create-order", R"({"ticker":"ETHUSDT","qty":"0","marginRate":10,)" + order + "}", BackendCode::orderRefused},
        {"order/create-order", R"({"ticker":"ETHUSDT","qty":"1","marginRate":10,"marketType":0,)" + order + "}",
         BackendCode::orderRefused},
        {"order/create-order", R"({"ticker":"ETHUSDT","qty":"100","marginRate":5,)" + order + "}",
         BackendCode::insufficientBalance},
        {"order/create-order", R"({"ticker":"ETHUSDT","marginRate":10,)" + order + "}", BackendCode::badRequest},
        {"order/create-order", R"({"ticker":"ETHUSDT","qty":"1","marginRate":10,"orderType":1,"orderSide":1,)"
                               R"("coinType":100,"walletType":0})",
         BackendCode::orderRefused},
        {"order/close-order", R"({"orderId":"nope","qty":"1"})", BackendCode::unknownOrder},
        {"order/close-order", R"({"orderId":")" + eur + R"(","qty":"10001"})", BackendCode::orderRefused},
        {"order/modify-stop-profit-loss", R"({"orderId":")" + eur + R"(","price":"1.05"})", BackendCode::orderRefused},
        {"order/modify-stop-profit-loss", R"({"orderId":")" + eur + R"(","stopLose":"-1"})", BackendCode::orderRefused},
    };
    // The whole wallet and position list are kept, so a refusal that altered any field in them
    // shows, not just a changed balance. One comparison after the loop covers all rows.
    const JsonValue before = session.data(QStringLiteral("fund/get-spot-wallet"));
    const JsonArray positionsBefore = holdings(0);
    for (const Case &c : cases) {
        const test::BackendAnswer answer = session.post(QString::fromLatin1(c.action), c.body);
        EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(c.code)) << c.body.constData();
        EXPECT_TRUE(at(answer.body, QStringLiteral("data")).isNull()) << c.body.constData();
    }
    EXPECT_EQ(session.data(QStringLiteral("fund/get-spot-wallet")), before);
    EXPECT_EQ(holdings(0), positionsBefore);
}

// The venue's limits on an order's numbers (XAUUSD: prices and quantities
// of 2 decimals, the largest quantity 1000000, the largest price 10 x the
// day's high 2034.80 = 20348). A value at a limit passes the check and is
// then refused for the balance it would need, which shows the check let
// it through; a value beyond is refused as the venue's refusal, a value
// no decimal reader takes as a bad request. Nothing refused is stored.
TEST_F(OrderRoadTest, OrderNumbersBeyondTheInstrumentAreRefused)
{
    const QByteArray eur = holding(QStringLiteral("EURUSD"), 0).value(u"orderId").toString().toLatin1();
    const QByteArray gold = holding(QStringLiteral("XAUUSD"), 1).value(u"orderId").toString().toLatin1();
    // Both values go in as raw JSON: a caller adds quotes to send a string and leaves them out to
    // send a number such as 0.00001.
    const auto limit = [](const QByteArray &qty, const QByteArray &price) {
        return R"({"ticker":"XAUUSD","orderType":1,"orderSide":1,"coinType":100,"walletType":0,"marginRate":10,)"
               R"("qty":)" + qty + R"(,"price":)" + price + "}";
    };
    // A market order that would be taken but for its stops.
    const auto stops = [](const QByteArray &keyAndValue) {
        // 0.01 at the day's high of 2034.80 and rate 10 needs about 2.03 of margin, so the balance
        // cannot be what refuses these rows.
        return R"({"ticker":"XAUUSD","orderType":0,"orderSide":1,"coinType":100,"walletType":0,"marginRate":10,)"
               R"("qty":"0.01",)" + keyAndValue + "}";
    };
    const auto change = [](const QByteArray &orderId, const QByteArray &keyAndValue) {
        return R"({"orderId":")" + orderId + R"(",)" + keyAndValue + "}";
    };
    const QByteArray seventyDigits = '"' + QByteArray(70, '7') + '"';
    struct Case {
        const char *action;
        QByteArray body;
        int code;
    };
    // The quantity decides which check gets to answer. 1000.01 at 2030 and rate 10 needs
    // 203,002.03 of margin, far above the 7793.9775 free, so insufficientBalance shows that the
    // number checks let it through. Price rows meant to fail on the price use quantity 1, where
    // even 20348.01 needs just 2034.801, so the balance cannot hide a missing price check.
    const Case cases[] = {
        // Quantity: precision, maximum, sign, unreadable.
        {"order/create-order", limit(R"("1000.01")", R"("2030")"), BackendCode::insufficientBalance},
        {"order/create-order", limit(R"("1000.001")", R"("2030")"), BackendCode::orderRefused},
        {"order/create-order", limit("0.00001", R"("2030")"), BackendCode::orderRefused},
        {"order/create-order", limit(R"("1000000")", R"("2030")"), BackendCode::insufficientBalance},
        {"order/create-order", limit(R"("1000000.01")", R"("2030")"), BackendCode::orderRefused},
        {"order/create-order", limit(R"("0")", R"("2030")"), BackendCode::orderRefused},
        {"order/create-order", limit(R"("-1")", R"("2030")"), BackendCode::orderRefused},
        {"order/create-order", limit("1e999999999", R"("2030")"), BackendCode::badRequest},
        {"order/create-order", limit(seventyDigits, R"("2030")"), BackendCode::badRequest},
        // Limit price: tick, maximum, sign, unreadable.
        {"order/create-order", limit(R"("1000")", R"("2030.01")"), BackendCode::insufficientBalance},
        {"order/create-order", limit(R"("1")", R"("2030.001")"), BackendCode::orderRefused},
        {"order/create-order", limit(R"("1000")", R"("20348")"), BackendCode::insufficientBalance},
        {"order/create-order", limit(R"("1")", R"("20348.01")"), BackendCode::orderRefused},
        {"order/create-order", limit(R"("1")", R"("0")"), BackendCode::orderRefused},
        {"order/create-order", limit(R"("1")", R"("-2030")"), BackendCode::orderRefused},
        {"order/create-order", limit(R"("1")", "1e999999999"), BackendCode::badRequest},
        {"order/create-order", limit(R"("1")", seventyDigits), BackendCode::badRequest},
        // Stops of a new order.
        {"order/create-order", stops(R"("stopLoss":"2000.001")"), BackendCode::orderRefused},
        {"order/create-order", stops(R"("stopLoss":"0")"), BackendCode::orderRefused},
        {"order/create-order", stops(R"("takeProfit":"20348.01")"), BackendCode::orderRefused},
        {"order/create-order", stops(R"("takeProfit":1e999999999)"), BackendCode::badRequest},
        // Closing part of a position (EURUSD trades whole units).
        {"order/close-order", change(eur, R"("qty":"0.5")"), BackendCode::orderRefused},
        {"order/close-order", change(eur, R"("qty":"-1")"), BackendCode::orderRefused},
        {"order/close-order", change(eur, R"("qty":1e999999999)"), BackendCode::badRequest},
        // Changing a position's stops (5 decimals) or a pending order's price.
        {"order/modify-stop-profit-loss", change(eur, R"("stopLose":"1.000001")"), BackendCode::orderRefused},
        {"order/modify-stop-profit-loss", change(eur, R"("stopProfit":"21.75")"), BackendCode::orderRefused},
        {"order/modify-stop-profit-loss", change(eur, R"("stopProfit":1e999999999)"), BackendCode::badRequest},
        {"order/modify-stop-profit-loss", change(gold, R"("price":"2000.001")"), BackendCode::orderRefused},
        {"order/modify-stop-profit-loss", change(gold, R"("price":"20348.01")"), BackendCode::orderRefused},
        {"order/modify-stop-profit-loss", change(gold, R"("price":"0")"), BackendCode::orderRefused},
        {"order/modify-stop-profit-loss", change(gold, R"("stopLose":"1e-1000")"), BackendCode::badRequest},
    };
    // With an empty id the close and change rows would test an unknown order instead of the
    // numbers, so both ids are checked before the rows are sent.
    ASSERT_FALSE(eur.isEmpty());
    ASSERT_FALSE(gold.isEmpty());
    const JsonValue wallet = session.data(QStringLiteral("fund/get-spot-wallet"));
    const JsonArray positions = holdings(0);
    // The pending list is kept as well, because the gold rows try to change a pending order.
    const JsonArray pending = holdings(1);
    for (const Case &c : cases) {
        const test::BackendAnswer answer = session.post(QString::fromLatin1(c.action), c.body);
        // These refusals are told in the envelope while the HTTP status stays 200, unlike the 413
        // for a body that is too large.
        EXPECT_EQ(answer.status, 200) << c.body.constData();
        EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(c.code)) << c.body.constData();
        EXPECT_TRUE(at(answer.body, QStringLiteral("data")).isNull()) << c.body.constData();
    }
    EXPECT_EQ(session.data(QStringLiteral("fund/get-spot-wallet")), wallet);
    EXPECT_EQ(holdings(0), positions);
    EXPECT_EQ(holdings(1), pending);
}

// Values meant to cost the back end time and memory for every later
// answer: each is refused at once, and the account's figures stay short.
TEST_F(OrderRoadTest, HostileQuantitiesAndBodiesAreRefusedAtOnce)
{
    // Stops right after the qty key; each use adds a value and the closing brace.
    const QByteArray order = R"({"ticker":"ETHUSDT","orderType":0,"orderSide":1,"coinType":100,"walletType":0,)"
                             R"("marginRate":10,"qty":)";
    const JsonValue wallet = session.data(QStringLiteral("fund/get-spot-wallet"));
    const JsonArray positions = holdings(0);

    // The JSON is well formed, so 413 shows that the size of the body was refused and not the
    // number in it.
    const test::BackendAnswer digits = session.post(QStringLiteral("order/create-order"),
                                                    order + '"' + QByteArray(20'000'000, '9') + "\"}");
    EXPECT_EQ(digits.status, 413);
    EXPECT_EQ(at(digits.body, QStringLiteral("code")), JsonValue(BackendCode::bodyTooLarge));

    // Padding after a valid order: the body's size alone decides, to the byte.
    const QByteArray padded = order + R"("0.001"})";
    // The filling makes the body padded.size() + (limit + 1 - padded.size()) = limit + 1 bytes,
    // one too many. JSON allows spaces after its end, so nothing but the size is wrong.
    const qsizetype limit = BodyLimit::kBodyBytes;
    const test::BackendAnswer over =
        session.post(QStringLiteral("order/create-order"), padded + QByteArray(limit + 1 - padded.size(), ' '));
    EXPECT_EQ(over.status, 413);
    EXPECT_EQ(at(over.body, QStringLiteral("code")), JsonValue(BackendCode::bodyTooLarge));
    // The two bytes of {} and limit - 2 spaces make exactly the limit. A wallet read is used
    // because an accepted order would change the figures compared below.
    const test::BackendAnswer atLimit =
        session.post(QStringLiteral("fund/get-spot-wallet"), "{}" + QByteArray(limit - 2, ' '));
    EXPECT_EQ(atLimit.status, 200);
    EXPECT_EQ(at(atLimit.body, QStringLiteral("data")), wallet);

    // Short as text but 1000 decimal places long when written out, so the size limit does not
    // catch it and the reading of the number has to.
    const test::BackendAnswer tiny = session.post(QStringLiteral("order/create-order"), order + R"("1e-1000"})");
    EXPECT_EQ(at(tiny.body, QStringLiteral("code")), JsonValue(BackendCode::badRequest));

    EXPECT_EQ(session.data(QStringLiteral("fund/get-spot-wallet")), wallet);
    EXPECT_EQ(holdings(0), positions);
    // Ordinary figures such as 562.65 fit easily in 20 characters; a stored value with hundreds of
    // digits would show here.
    for (const JsonValue &position : holdings(0)) {
        for (const char *key : {"qty", "marginAmount", "profit"})
            EXPECT_LE(at(position, QString::fromLatin1(key)).toString().size(), 20) << key;
    }
}

// A refusal names the client's value, but only its beginning: a hostile
// client cannot make the answer carry its own megabyte back.
TEST_F(OrderRoadTest, RefusalsQuoteALongValueInShort)
{
    // 200,001 bytes that begin with X777, so a quoted beginning can be recognised in the message.
    // The value has to fit the body limit, or the rows would answer bodyTooLarge instead of their
    // own codes.
    const QByteArray value = "X" + QByteArray(200'000, '7');
    // The last row has a quantity of 30 decimals, 29 zeros and a 1, in place of a long name, so
    // its message is recognised by 0.000.
    const struct {
        const char *action;
        QByteArray body;
        int code;
    } cases[] = {
        {"order/create-order", R"({"ticker":")" + value + R"(","qty":"1","marginRate":10,"orderType":0,"orderSide":1,)"
                               R"("coinType":100,"walletType":0})",
         BackendCode::unknownTicker},
        {"market/ticker-detail", R"({"ticker":")" + value + R"("})", BackendCode::unknownTicker},
        {"order/close-order", R"({"orderId":")" + value + R"(","qty":"1"})", BackendCode::unknownOrder},
        {"order/cancel-order", R"({"orderId":")" + value + R"("})", BackendCode::unknownOrder},
        {"order/modify-stop-profit-loss", R"({"orderId":")" + value + R"(","stopLose":"1"})", BackendCode::unknownOrder},
        {"order/create-order", R"({"ticker":"ETHUSDT","qty":"0.)" + QByteArray(29, '0') + R"(1","marginRate":10,)"
                               R"("orderType":0,"orderSide":1,"coinType":100,"walletType":0})",
         BackendCode::orderRefused},
    };
    for (const auto &c : cases) {
        const test::BackendAnswer answer = session.post(QString::fromLatin1(c.action), c.body);
        EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(c.code)) << c.action;
        const QString msg = at(answer.body, QStringLiteral("msg")).toString();
        EXPECT_LE(msg.size(), 120) << c.action;
        // Without this check a message that left the value out altogether would satisfy the length
        // limit.
        EXPECT_TRUE(msg.contains(QStringLiteral("X777")) || msg.contains(QStringLiteral("0.000"))) << qPrintable(msg);
    }
}

} // namespace
} // namespace tavrin
