#include "app_api_session.h"
#include "backend/server/backend_codes.h"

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
    JsonValue wallet(const char *key) { return at(session.data(QStringLiteral("fund/get-spot-wallet")), QString::fromLatin1(key)); }

    // The holdings in USDT of one order type (0 positions, 1 pending).
    JsonArray holdings(int orderType)
    {
        const QByteArray body = R"({"page":1,"pageSize":50,"query":{"coinType":100,"orderType":)"
                                + QByteArray::number(orderType) + "}}";
        return at(session.data(QStringLiteral("order/get-holding-orders"), body), QStringLiteral("items")).toArray();
    }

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

    void expectOk(const char *action, const QByteArray &body)
    {
        EXPECT_EQ(session.data(QString::fromLatin1(action), body), JsonValue(true)) << action;
    }

    test::AppApiSession session;
};

TEST_F(OrderRoadTest, MarketOrderOpensAPositionThatClosesInTwoParts)
{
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
    EXPECT_EQ(wallet("availableBalance"), JsonValue("6949.26425"));
    EXPECT_EQ(wallet("floatingPnl"), JsonValue("278"));

    const QByteArray orderId = position.value(u"orderId").toString().toLatin1();
    expectOk("order/close-order", R"({"userId":null,"orderId":")" + orderId + R"(","qty":"1"})");
    const JsonObject rest = holding(QStringLiteral("ETHUSDT"), 0);
    EXPECT_EQ(rest.value(u"qty"), JsonValue("1.5"));
    EXPECT_EQ(rest.value(u"marginAmount"), JsonValue("337.59"));

    expectOk("order/close-order", R"({"userId":null,"orderId":")" + orderId + R"(","qty":null})");
    EXPECT_TRUE(holding(QStringLiteral("ETHUSDT"), 0).isEmpty());
    const JsonArray history =
        at(session.data(QStringLiteral("order/trade-history"), R"({"page":1,"pageSize":2,"query":{"coinType":100}})"),
           QStringLiteral("items"))
            .toArray();
    ASSERT_EQ(history.size(), 2);
    for (const JsonValue &trade : history) {
        EXPECT_EQ(trade.toObject().value(u"orderId"), JsonValue(QString::fromLatin1(orderId)));
        EXPECT_EQ(trade.toObject().value(u"closePrice"), JsonValue("2250.1"));
    }
    EXPECT_EQ(at(history.at(0), QStringLiteral("profit")), JsonValue("-0.75"));
    EXPECT_EQ(at(history.at(0), QStringLiteral("closeFee")), JsonValue("1.687575"));

    // Less the loss of 1.25 and the closing fees 1.12505 and 1.687575.
    EXPECT_EQ(wallet("amount"), JsonValue("10091.051625"));
    EXPECT_EQ(wallet("marginAmount"), JsonValue("2283.2"));
    EXPECT_EQ(wallet("availableBalance"), JsonValue("7507.851625"));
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
    EXPECT_EQ(order.value(u"marginAmount"), JsonValue("200"));
    EXPECT_EQ(wallet("freezeAmount"), JsonValue("500"));
    EXPECT_EQ(wallet("amount"), JsonValue("10097.9275")); // no fee until it fills

    const QByteArray orderId = order.value(u"orderId").toString().toLatin1();
    expectOk("order/modify-stop-profit-loss", R"({"userId":null,"orderId":")" + orderId
                                                  + R"(","qty":null,"price":"41000","stopLose":"39000"})");
    EXPECT_EQ(holding(QStringLiteral("BTCUSDT"), 1).value(u"stopLose"), JsonValue("39000"));
    EXPECT_EQ(wallet("freezeAmount"), JsonValue("505"));

    expectOk("order/cancel-order", R"({"userId":null,"orderId":")" + orderId + R"("})");
    EXPECT_TRUE(holding(QStringLiteral("BTCUSDT"), 1).isEmpty());
    EXPECT_EQ(wallet("freezeAmount"), JsonValue("300"));
    EXPECT_EQ(wallet("availableBalance"), JsonValue("7514.7275"));
}

TEST_F(OrderRoadTest, StopsOfAPositionChangeAndClear)
{
    const QByteArray orderId = holding(QStringLiteral("EURUSD"), 0).value(u"orderId").toString().toLatin1();
    EXPECT_EQ(holding(QStringLiteral("EURUSD"), 0).value(u"stopProfit"), JsonValue("1.095"));
    expectOk("order/modify-stop-profit-loss", R"({"orderId":")" + orderId
                                                  + R"(","stopLose":"1.07","stopProfit":null,"clearTakeProfit":true})");
    const JsonObject position = holding(QStringLiteral("EURUSD"), 0);
    EXPECT_EQ(position.value(u"stopLose"), JsonValue("1.07"));
    EXPECT_TRUE(position.value(u"stopProfit").isNull());
}

TEST_F(OrderRoadTest, RefusedOrdersChangeNothing)
{
    const QByteArray eur = holding(QStringLiteral("EURUSD"), 0).value(u"orderId").toString().toLatin1();
    const QByteArray order = R"("orderType":0,"orderSide":1,"coinType":100,"walletType":0)";
    struct Case {
        const char *action;
        QByteArray body;
        int code;
    };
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

} // namespace
} // namespace tavrin
