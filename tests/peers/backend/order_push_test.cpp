/*
 * Checks which order frames the back end pushes over the socket when orders are placed, closed,
 * forced out or timed out, and when the market moves. Requests go through the session, pushes come
 * back on a socket signed in as the same user, and many expected values are read straight from the
 * server's state in the same process. Virtual time moves when a test advances it, so a test acts,
 * calls received() and can compare the exact number of frames.
 */
#include "app_api_session.h"
#include "market_socket_client.h"

#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/models/order_close_success_dto.h"
#include "app/dataSdk/ws/models/order_create_fail_dto.h"
#include "app/dataSdk/ws/models/order_focus_close_dto.h"
#include "app/dataSdk/ws/models/order_float_dto.h"
#include "app/dataSdk/ws/models/order_reduced_dto.h"
#include "app/dataSdk/ws/models/wallet_float_dto.h"
#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QHash>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::MarketSocketClient;

// Hands the frame's content to T's own reader and returns the result. Check msgType first: T is
// the caller's choice and nothing here compares it with the frame.
template <typename T>
T contentOf(const JsonObject &frame)
{
    return WsBaseModel<T>::fromJson(frame, &T::fromJson).content;
}

// Keeps the frames' order. The tests below use msgType 0 for created, 1 for failed, 2 for closed,
// 3 for a forced close, 4 for a position's floating profit, 6 for the wallets' and 9 for a partial
// close.
QList<JsonObject> ofType(const QList<JsonObject> &frames, qint64 msgType)
{
    QList<JsonObject> found;
    for (const JsonObject &frame : frames) {
        if (frame.value(u"msgType") == JsonValue(msgType))
            found.append(frame);
    }
    return found;
}

// The demo user's socket on a venue whose prices move on virtual time: the
// order frames follow the requests and the steps of the market, and each
// is read as the terminal reads it.
class OrderPushTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        terminal = MarketSocketClient::signedIn(session);
        ASSERT_TRUE(terminal->connected());
    }

    // The frames that arrived since the last call.
    QList<JsonObject> received()
    {
        // The barrier comes first, so an empty result means that nothing was pushed, not that a
        // frame is still on its way.
        EXPECT_TRUE(terminal->barrier());
        // A copy, because clear() empties the list that orderFrames() refers to; it drops the
        // market-data frames too.
        const QList<JsonObject> frames = terminal->orderFrames();
        terminal->clear();
        return frames;
    }

    // Places a buy of 2 ETHUSDT; the argument is the tail of the JSON body and decides the order
    // type. create-order answers just true, so the id is taken from the last entry of the list the
    // new order joins: pending orders for type 1, positions otherwise.
    QString placeOrder(const QByteArray &orderTypeAndPrice)
    {
        const QByteArray body = R"({"ticker":"ETHUSDT","orderSide":1,"qty":"2","coinType":100,"walletType":0,)"
                                R"("marginRate":10,"stopLoss":null,"takeProfit":null,"marketType":2,)"
                              + orderTypeAndPrice + "}";
        EXPECT_EQ(session.data(QStringLiteral("order/create-order"), body), JsonValue(true));
        const DemoTradingAccount &trading = session.server().state().trading;
        const bool limit = orderTypeAndPrice.contains(R"("orderType":1)");
        return (limit ? trading.pendingOrders() : trading.positions()).last().orderId;
    }

    // qty is raw JSON, so a string brings its own quotes; null closes what is left of the
    // position.
    void close(const QString &orderId, const char *qty)
    {
        EXPECT_EQ(session.data(QStringLiteral("order/close-order"),
                               R"({"orderId":")" + orderId.toLatin1() + R"(","qty":)" + qty + "}"),
                  JsonValue(true));
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    test::AppApiSession session{test::AppApiSession::movingMarket()};
    // Declared last, so the socket goes away before the session and the clock.
    std::unique_ptr<MarketSocketClient> terminal;
};

TEST_F(OrderPushTest, AnAcceptedOrderIsCreatedThenReducedThenClosed)
{
    const QString id = placeOrder(R"("orderType":0,"price":"1")");
    QList<JsonObject> frames = received();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].value(u"msgType"), JsonValue(0));
    EXPECT_EQ(frames[0].value(u"content").asObject().value(u"orderId"), JsonValue(id));

    close(id, R"("0.5")");
    frames = received();
    ASSERT_EQ(frames.size(), 1);
    ASSERT_EQ(frames[0].value(u"msgType"), JsonValue(9));
    const OrderReducedDTO reduced = contentOf<OrderReducedDTO>(frames[0]);
    EXPECT_EQ(reduced.orderId, OrderId(id));
    EXPECT_EQ(reduced.qty, Decimal::parse(QByteArrayView("0.5"))) << "the quantity closed, not the one left";

    close(id, "null");
    frames = received();
    ASSERT_EQ(frames.size(), 1);
    ASSERT_EQ(frames[0].value(u"msgType"), JsonValue(2));
    EXPECT_EQ(contentOf<OrderCloseSuccessDTO>(frames[0]).orderId, OrderId(id));
}

TEST_F(OrderPushTest, RefusedRequestsPushNothing)
{
    for (const auto &[action, body] :
         {std::pair{"order/close-order", R"({"orderId":"O999999","qty":"1"})"},
          std::pair{"order/create-order", R"({"ticker":"NOPE","orderType":0,"orderSide":1,"qty":"1","coinType":100})"}}) {
        const test::BackendAnswer answer = session.post(QString::fromLatin1(action), body);
        EXPECT_NE(test::at(answer.body, QStringLiteral("code")), JsonValue(0)) << action;
    }
    EXPECT_TRUE(received().isEmpty());
}

// A resting limit buy above the ask fills on the next step of the walk:
// created once when accepted and again when it fills.
TEST_F(OrderPushTest, ALimitOrderIsCreatedAgainWhenTheWalkFillsIt)
{
    const DemoInstrument &eth = *session.server().state().market.find(QStringLiteral("ETHUSDT"));
    const QByteArray limit = (eth.ask + Decimal::fromInt64(50)).toString().toLatin1();
    const QString id = placeOrder(R"("orderType":1,"price":")" + limit + R"(")");
    QList<JsonObject> frames = ofType(received(), 0);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].value(u"content").asObject().value(u"orderId"), JsonValue(id));

    clock.advanceBy(100ms);
    // The same step also pushes floating profits, which ofType() leaves out here.
    frames = ofType(received(), 0);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].value(u"content").asObject().value(u"orderId"), JsonValue(id));
    EXPECT_EQ(session.server().state().trading.positions().last().orderId, id);
}

// Each open position's floating profit and the wallets' come with a step,
// at most once a second, at the values of that step.
TEST_F(OrderPushTest, FloatingProfitsFollowTheWalkOnceASecond)
{
    const DemoTradingAccount &trading = session.server().state().trading;
    clock.advanceBy(100ms);
    const QList<JsonObject> first = received();
    QHash<QString, Decimal> pushed;
    // The hash folds frames with the same order id, so the size check below counts distinct
    // positions.
    for (const JsonObject &frame : ofType(first, 4)) {
        const OrderFloatDTO order = contentOf<OrderFloatDTO>(frame);
        pushed.insert(textOr(order.orderId), amountOf(order.floatProfit).value_or(Decimal()));
    }
    ASSERT_EQ(pushed.size(), trading.positions().size());
    // Time has not moved since the step, so the account still shows the values that were pushed.
    for (const DemoOrder &position : trading.positions())
        EXPECT_EQ(pushed.value(position.orderId), trading.floatingProfit(position)) << qPrintable(position.orderId);
    const QList<JsonObject> wallets = ofType(first, 6);
    ASSERT_EQ(wallets.size(), 1);
    const WalletFloatDTO wallet = contentOf<WalletFloatDTO>(wallets[0]);
    // Coin type 100 is the USDT side and 0 the USD side; one frame carries both.
    EXPECT_EQ(wallet.floatProfit, Money(trading.floatingPnl(100), Coin::usdt()));
    EXPECT_EQ(wallet.usdFloatProfit, Money(trading.floatingPnl(0), Coin::usd()));

    // The first push came at 100 ms, so the steps from 200 to 1000 ms fall within its second, and
    // the step at 1100 ms is the next to push.
    clock.advanceBy(900ms);
    EXPECT_TRUE(received().isEmpty()) << "nine steps within the second push nothing";
    clock.advanceBy(100ms);
    EXPECT_EQ(ofType(received(), 4).size(), trading.positions().size());
}

// The venue's own events: a forced close of a position, booked as a close,
// and an accepted order that timed out, booked nowhere.
TEST_F(OrderPushTest, TheVenueForcesACloseAndTimesOutAnOrder)
{
    const QString id = placeOrder(R"("orderType":0,"price":"1")");
    received();
    clock.advanceBy(1s);
    // Drains the floating-profit frames of the past second, so that the forced close must be the
    // one frame that follows.
    received();
    session.server().forceClose(id);
    QList<JsonObject> frames = received();
    ASSERT_EQ(frames.size(), 1);
    ASSERT_EQ(frames[0].value(u"msgType"), JsonValue(3));
    const OrderFocusCloseDTO forced = contentOf<OrderFocusCloseDTO>(frames[0]);
    const DemoOrder &closed = session.server().state().trading.history().last();
    EXPECT_EQ(forced.orderId, id);
    EXPECT_EQ(closed.orderId, id);
    EXPECT_EQ(forced.closePrice, closed.closePrice->toString());
    EXPECT_EQ(forced.loss, DemoTradingAccount::realisedProfit(closed).toString());
    EXPECT_TRUE(forced.reason && !forced.reason->isEmpty());

    // Counted after the forced close, so the timed-out order must leave this number as it is.
    const qsizetype held = session.server().state().trading.positions().size();
    session.server().orderControls().timeOutNextOrder = true;
    // The request itself still answers true; the failure arrives as a push.
    EXPECT_EQ(session.data(QStringLiteral("order/create-order"),
                           R"({"ticker":"ETHUSDT","orderType":0,"orderSide":1,"qty":"2","coinType":100,"marginRate":10,"marketType":2})"),
              JsonValue(true));
    frames = received();
    ASSERT_EQ(frames.size(), 1);
    ASSERT_EQ(frames[0].value(u"msgType"), JsonValue(1));
    const OrderCreateFailDTO failed = contentOf<OrderCreateFailDTO>(frames[0]);
    EXPECT_EQ(failed.reason, QStringLiteral("Order timed out"));
    EXPECT_EQ(failed.symbol, QStringLiteral("ETHUSDT"));
    EXPECT_EQ(session.server().state().trading.positions().size(), held);
    // The control switched itself off.
    placeOrder(R"("orderType":0,"price":"1")");
    EXPECT_EQ(session.server().state().trading.positions().size(), held + 1);
}

} // namespace
} // namespace tavrin
