/*
 * Sends order frames to the order handle and checks the events fired at once, the wallet update
 * that some frames start for a second later, and the payloads carried. Time comes from the
 * fixture's clock, moved by hand with advanceBy(), so the delay is checked to the millisecond. One
 * table goes through the message types from 0 to 13; the tests after it cover overlapping waits,
 * the reason of a failed creation, the floats as JSON and as amounts, and the ids of a commission.
 * An unreadable frame returns false and fires nothing.
 */
#include "app/dataSdk/ws/wsHandle/order_handle.h"
#include "app/events/trade_events.h"
#include "ws_handle_fixture.h"

namespace tavrin::test {
namespace {

using OrderHandleTest = WsHandleFixture;
using namespace std::chrono_literals;

struct OrderCase {
    const char *name;
    const char *frame;
    std::vector<std::string> fired;
    bool walletUpdateLater; // one WsWalletUpdateEvent a second later
    // False where the content or the action cannot be read. Types without an operation and frames
    // for another user fire nothing either, but return true.
    bool taken;
};

TEST_F(OrderHandleTest, FramesFireTheirEventsInOrderAndTheWalletUpdateASecondLater)
{
    // Makes u-1 the current user, so the frame addressed to u-1 passes and the one for u-2 is
    // ignored.
    signIn(QStringLiteral("u-1"));
    // Creation does not read the body, so it works even with null content and the action as a
    // name. The same action name in a close frame fails, since that body is read.
    const OrderCase cases[] = {
        {"created, content not read", R"({"action":"ORDER","msgType":0,"content":null})",
         {"OrderCreateSuccessEventNew", "OrderRefreshEvent"}, true, true},
        {"create failed", R"({"action":4,"msgType":1,"content":{"reason":"margin"}})", {"OrderCreateTimeoutEvent"},
         false, true},
        {"closed", R"({"action":4,"msgType":2,"targetUserId":"u-1","content":{"orderId":"o-1"}})",
         {"OrderCloseSuccessEvent"}, true, true},
        {"forced close", R"({"action":4,"msgType":3,"content":{"orderId":"o-1","loss":"-12"}})",
         {"OrderFocusCloseSuccessEvent"}, true, true},
        {"order float", R"({"action":4,"msgType":4,"content":{}})", {"ProfitFloatEvent"}, false, true},
        {"wallet float", R"({"action":4,"msgType":6,"content":{"floatProfit":12.5}})", {"WalletProfitFloatEvent"},
         false, true},
        {"reduced", R"({"action":4,"msgType":9,"content":{"orderId":"o-1","qty":"0.5"}})",
         {"OrderReducedSuccessEvent"}, true, true},
        {"commission", R"({"action":4,"msgType":13,"timestamp":"1700000000000","content":{"amount":"3"}})",
         {"OrderCommissionEvent"}, false, true},
        {"types without an operation 5", R"({"action":4,"msgType":5,"content":{}})", {}, false, true},
        {"7", R"({"action":4,"msgType":7,"content":{}})", {}, false, true},
        {"8", R"({"action":4,"msgType":8,"content":{}})", {}, false, true},
        {"10", R"({"action":4,"msgType":10,"content":{}})", {}, false, true},
        {"11", R"({"action":4,"msgType":11,"content":{}})", {}, false, true},
        {"12", R"({"action":4,"msgType":12,"content":{}})", {}, false, true},
        {"missing type", R"({"action":4,"content":{}})", {}, false, true},
        {"margin warning as a text", R"({"action":4,"msgType":4,"content":{"marginWarning":"true"}})", {}, false,
         false},
        {"closed, content a text", R"({"action":4,"msgType":2,"content":"o-1"})", {}, false, false},
        {"closed, action as a name", R"({"action":"ORDER","msgType":2,"content":{}})", {}, false, false},
        {"quantity not a decimal", R"({"action":4,"msgType":9,"content":{"qty":"half"}})", {}, false, false},
        {"created for another user", R"({"action":4,"msgType":0,"targetUserId":"u-2","content":{}})", {}, false,
         true},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        EXPECT_EQ(deliver(&orderHandle, frame(c.frame)), c.taken);
        // A copy that grows within the case: first the immediate events, then the delayed one.
        std::vector<std::string> expected = c.fired;
        EXPECT_EQ(firedNames(), expected);
        // One millisecond short of the delay, so nothing may have been added yet.
        clock.advanceBy(999ms);
        EXPECT_EQ(firedNames(), expected);
        // Completes the second: for the closed case the list becomes OrderCloseSuccessEvent,
        // WsWalletUpdateEvent. It also lets the wait run out before the next case, whose
        // events.clear() would not stop a late event.
        clock.advanceBy(1ms);
        if (c.walletUpdateLater)
            expected.push_back("WsWalletUpdateEvent");
        EXPECT_EQ(firedNames(), expected);
    }
}

TEST_F(OrderHandleTest, EveryFrameOfABurstStartsItsOwnWalletUpdate)
{
    // This wait runs from 0 to 1000 ms. The one of the second frame runs from 400 to 1400 ms, so
    // the two overlap.
    deliver(&orderHandle, frame(R"({"action":4,"msgType":0,"content":{}})"));
    clock.advanceBy(400ms);
    deliver(&orderHandle, frame(R"({"action":4,"msgType":9,"content":{}})"));
    // Nothing cancels the waits, not even the end of the account's services.
    DependencyContainer::instance().reset();
    // Now at 1000 ms, where the first wait alone has ended.
    clock.advanceBy(600ms);
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"OrderCreateSuccessEventNew", "OrderRefreshEvent",
                                                      "OrderReducedSuccessEvent", "WsWalletUpdateEvent"}));
    // Now at 1400 ms. The second update makes five events: two for the creation, one for the
    // reduction and two wallet updates.
    clock.advanceBy(400ms);
    EXPECT_EQ(firedNames().back(), "WsWalletUpdateEvent");
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(OrderHandleTest, CreateFailCarriesTheServersReasonOrNone)
{
    deliver(&orderHandle, frame(R"({"action":4,"msgType":1,"content":{"reason":"Insufficient margin","errorCode":3}})"));
    EXPECT_EQ(only<OrderCreateTimeoutEvent>().reason, QStringLiteral("Insufficient margin"));
    events.clear();
    // Content without a reason is still accepted and leaves the optional unset, which differs from
    // an empty text.
    deliver(&orderHandle, frame(R"({"action":4,"msgType":1,"content":{"orderId":"o-1"}})"));
    EXPECT_FALSE(only<OrderCreateTimeoutEvent>().reason.has_value());
}

struct FloatCase {
    const char *name;
    const char *frame;
    bool wallet; // WalletProfitFloatEvent, else ProfitFloatEvent
    // Compared as compact text, so the order of the keys and the zero and empty defaults count
    // too.
    const char *expected; // the carried WsProfitFloatResponse
};

TEST_F(OrderHandleTest, FloatsFillTheProfitResponse)
{
    // The key floatProfit has two targets: profitFloat in an order frame and usdtFloat in a wallet
    // frame. The wallet's usdFloatProfit goes to usdFloat.
    const FloatCase cases[] = {
        {"empty order float", R"({"action":4,"msgType":4,"content":{}})", false,
         R"({"ticker":"","orderId":"","profitFloat":"0","usdtFloat":"0","usdFloat":"0","market":""})"},
        {"order float from a number's text", R"({"action":4,"msgType":4,"content":{"orderId":88,"floatProfit":0.1}})",
         false, R"({"ticker":"","orderId":"88","profitFloat":"0.1","usdtFloat":"0","usdFloat":"0","market":""})"},
        {"wallet float without the USD side", R"({"action":4,"msgType":6,"content":{"floatProfit":12.5}})", true,
         R"({"ticker":"","orderId":"","profitFloat":"0","usdtFloat":"12.5","usdFloat":"0","market":""})"},
        {"wallet float, both sides",
         R"({"action":4,"msgType":6,"content":{"userId":"u-1","floatProfit":"-1.25","usdFloatProfit":"3"}})", true,
         R"({"ticker":"","orderId":"","profitFloat":"0","usdtFloat":"-1.25","usdFloat":"3","market":""})"},
    };
    for (const FloatCase &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        deliver(&orderHandle, frame(c.frame));
        const WsProfitFloatResponse &data =
            c.wallet ? only<WalletProfitFloatEvent>().data : only<ProfitFloatEvent>().data;
        // Numbers in the frame come out as texts: orderId 88 as "88" and floatProfit 0.1 as "0.1".
        EXPECT_EQ(Json::compact(data.toJson()), QByteArray(c.expected));
    }
}

struct FloatCoinCase {
    const char *name;
    const char *frame;
    bool wallet; // WalletProfitFloatEvent, else ProfitFloatEvent
    const char *profitFloat; // the amounts carried, each in its coin below
    const char *usdtFloat;
    const char *usdFloat;
};

// The floats are read once, into amounts of their account's coin: the
// frame's floatProfit of a wallet is USDT, usdFloatProfit USD; an order's
// float names no coin (its frame does not say it). A missing float is zero
// in its coin; a float that is not a decimal drops the frame.
TEST_F(OrderHandleTest, FloatsAreReadOnceIntoTheirAccountsCoin)
{
    // Amounts are matched by value, not by spelling: -0.50 in the frame equals -0.5, and -1e1
    // equals -10.
    const FloatCoinCase cases[] = {
        {"order float", R"({"action":4,"msgType":4,"content":{"orderId":"o-7","floatProfit":"-0.50"}})", false, "-0.5",
         "0", "0"},
        {"order float without its amount", R"({"action":4,"msgType":4,"content":{"orderId":"o-7"}})", false, "0", "0",
         "0"},
        {"wallet float, both sides", R"({"action":4,"msgType":6,"content":{"floatProfit":"2","usdFloatProfit":"-1e1"}})",
         true, "0", "2", "-10"},
        {"wallet float without the USDT side", R"({"action":4,"msgType":6,"content":{"usdFloatProfit":3}})", true, "0",
         "0", "3"},
    };
    for (const FloatCoinCase &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Stops the test on a dropped frame, since there would then be no event to look up.
        ASSERT_TRUE(deliver(&orderHandle, frame(c.frame)));
        const WsProfitFloatResponse &data =
            c.wallet ? only<WalletProfitFloatEvent>().data : only<ProfitFloatEvent>().data;
        // All three amounts are checked for both kinds of frame, so a float put into the wrong
        // field shows up where zero is expected.
        EXPECT_EQ(data.profitFloat, Money(Decimal::parse(QByteArrayView(c.profitFloat)), Coin()));
        EXPECT_EQ(data.usdtFloat, Money(Decimal::parse(QByteArrayView(c.usdtFloat)), Coin::usdt()));
        EXPECT_EQ(data.usdFloat, Money(Decimal::parse(QByteArrayView(c.usdFloat)), Coin::usd()));
        // A wallet float belongs to no single order, so its order id is empty.
        EXPECT_EQ(data.orderId, OrderId(c.wallet ? QString() : QStringLiteral("o-7")));
    }
    // A comma is not accepted as a decimal sign: 1,5 is neither 1.5 nor 15 but a failed read. One
    // bad float is enough to drop the frame, with no event carrying zero in its place.
    for (const char *notADecimal : {R"({"action":4,"msgType":4,"content":{"orderId":"o-7","floatProfit":"1,5"}})",
                                    R"({"action":4,"msgType":6,"content":{"usdFloatProfit":"three"}})"}) {
        SCOPED_TRACE(notADecimal);
        events.clear();
        EXPECT_FALSE(deliver(&orderHandle, frame(notADecimal)));
        EXPECT_TRUE(firedNames().empty());
    }
}

TEST_F(OrderHandleTest, CommissionCarriesThePayloadAndTheFramesIds)
{
    deliver(&orderHandle, frame(R"({"action":4,"msgType":13,"timestamp":1700000000123,)"
                                R"("content":{"userId":"u-1","name":"Ann","amount":"0.30","type":2}})"));
    const OrderCommissionEvent &withoutId = only<OrderCommissionEvent>();
    // The frame gives the timestamp as a number; it is carried as text with all its digits.
    EXPECT_EQ(withoutId.timestamp, QStringLiteral("1700000000123"));
    // This frame has no msgId, so the timestamp takes its place.
    EXPECT_EQ(withoutId.msgId, withoutId.timestamp);
    EXPECT_EQ(withoutId.data.amount, Decimal::parse(u"0.3"));
    EXPECT_EQ(withoutId.data.type, 2);

    events.clear();
    // A msgId in the frame wins over the timestamp, here "123" and not "1", and a numeric one is
    // turned into text. The empty content is no obstacle to the event.
    deliver(&orderHandle, frame(R"({"action":4,"msgType":13,"timestamp":"1","msgId":123,"content":{}})"));
    EXPECT_EQ(only<OrderCommissionEvent>().msgId, QStringLiteral("123"));
}

} // namespace
} // namespace tavrin::test
