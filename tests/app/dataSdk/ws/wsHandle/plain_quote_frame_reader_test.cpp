/*
 * Checks that the shortcut for quote frames yields the same quote as the general way through
 * parse, action table and handler. Each frame goes down both ways between two readings of the
 * system clock, because a quote without a readable time takes the current one and the two ways may
 * differ by a moment. Frames the shortcut leaves are not compared. Hand-written frames fix which
 * forms are taken, changed frames widen the comparison, and the last test follows a dispatch table
 * as its shortcut takes a frame, leaves one and is dropped.
 */
#include "app/dataSdk/ws/wsHandle/plain_quote_frame_reader.h"

#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"
#include "support/changed_bytes.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>

#include <random>
#include <vector>

namespace tavrin {
namespace {

// Carries every field that expectSameQuote compares, so a changed byte in any of them is put to
// the test. In the content only marketType and number are JSON numbers; the prices, the volume and
// the time are texts.
const QByteArray plainFrame =
    R"({"action":3,"fromUserId":null,"targetUserId":null,"timestamp":"1704067200000","msgType":0,)"
    R"("msgId":"1704067200000","content":{"marketType":2,"ticker":"BTCUSDT","time":"1704067200137",)"
    R"("change":"850.5","percent":"2.02","high":"43500.00","low":"41950.00","ask":"43012.505",)"
    R"("bid":"43012.50","open":"42150.00","close":"43012.50","volume":"2840",)"
    R"("quoteVolume":"122121420.00","number":2841}})";

// The quotes that the general way - parse, action table, handler - fires
// for one frame.
std::vector<MarketQuoteItem> quotesReadInFull(const QByteArray &frame)
{
    // Declared ahead of the listener, whose callback writes into it by reference.
    std::vector<MarketQuoteItem> quotes;
    const Subscription listener =
        eventBus().subscribe<MarketQuoteEvent>([&quotes](const MarketQuoteEvent &event) { quotes.push_back(event.data); });
    // The table gets no shortcut, which forces each frame through the parse and the handler.
    const WsDispatchTable table({{3, &marketDataHandle}});
    table.dispatchUtf8(frame);
    // Delivers queued events before the quotes are returned; without an event loop nothing else in
    // this function would.
    QCoreApplication::sendPostedEvents();
    return quotes;
}

// Equal quotes; a time read from the clock (no readable time came) only
// has to lie within the clock's reading of the comparison.
void expectSameQuote(const MarketQuoteItem &shortcut, const MarketQuoteItem &full, qint64 clockFrom, qint64 clockTo)
{
    EXPECT_EQ(shortcut.marketType, full.marketType);
    EXPECT_EQ(shortcut.ticker, full.ticker);
    // Equal times pass at once. Different ones pass only if both came from the clock during the
    // comparison: with a window from 1000 to 1003, 1001 and 1002 pass, but 999 and 1002 fail. A
    // time misread from the frame thus still fails unless it happens to fall in the window.
    if (shortcut.time != full.time) {
        EXPECT_TRUE(shortcut.time >= clockFrom && shortcut.time <= clockTo && full.time >= clockFrom &&
                    full.time <= clockTo)
            << shortcut.time << " vs " << full.time;
    }
    EXPECT_EQ(shortcut.change, full.change);
    EXPECT_EQ(shortcut.percent, full.percent);
    EXPECT_EQ(shortcut.volume, full.volume);
    EXPECT_EQ(shortcut.number, full.number);
    EXPECT_EQ(shortcut.high, full.high);
    EXPECT_EQ(shortcut.low, full.low);
    EXPECT_EQ(shortcut.ask, full.ask);
    EXPECT_EQ(shortcut.bid, full.bid);
    EXPECT_EQ(shortcut.close, full.close);
    EXPECT_EQ(shortcut.open, full.open);
    EXPECT_EQ(shortcut.quoteVolume, full.quoteVolume);
}

// Whether the shortcut took the frame; when it did, the general way fires
// exactly the same quote.
bool takenAlike(const QByteArray &frame)
{
    // This reading comes before both ways and clockTo after both, so the window holds any time
    // that either takes from the clock. With one of the ways moved outside it, a correct quote
    // could fail.
    const qint64 clockFrom = QDateTime::currentMSecsSinceEpoch();
    const std::optional<MarketQuoteItem> shortcut = readPlainQuoteFrame(frame);
    const std::vector<MarketQuoteItem> full = quotesReadInFull(frame);
    const qint64 clockTo = QDateTime::currentMSecsSinceEpoch();
    // Nothing is asked of the general way here, since it may well read a frame that the shortcut
    // leaves.
    if (!shortcut)
        return false;
    // Expected rather than asserted, as the function returns a value; the test on the next line
    // keeps front() away from an empty vector.
    EXPECT_EQ(full.size(), 1u) << frame.toStdString();
    if (full.size() == 1)
        expectSameQuote(*shortcut, full.front(), clockFrom, clockTo);
    return true;
}

TEST(PlainQuoteFrameReaderTest, TakesThePlainFormsAndLeavesEveryOtherFrameToTheParse)
{
    const test::LogCapture quiet;
    struct Case {
        const char *name;
        QByteArray frame;
        bool taken;
    };
    // Numbers are judged by how they are written: an action of 3.0 is left although it equals 3,
    // and a marketType of 01 is no JSON at all. The time is the lenient field, taken as text or as
    // any number, even with an exponent or beyond 64 bits, but not as a boolean. The market code
    // is taken up to 9223372036854775807, the largest signed 64-bit value, and left one above it.
    // An inner object is taken beside the content but left inside it, and an array is left even
    // when empty.
    const Case cases[] = {
        {"as the server sends it", plainFrame, true},
        {"white space everywhere", " \r\n{ \"action\" : 3 ,\t\"msgType\":0, \"content\" : { \"marketType\" : 0 , "
                                   "\"ticker\" : \"EURUSD\" , \"bid\" : \"1.0849\" } }\n",
         true},
        {"content first, keys in another order",
         R"({"content":{"bid":"1.5","ticker":"X","marketType":1},"msgType":0,"action":3})", true},
        {"nulls and absent fields keep the defaults",
         R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":null,"volume":null,"bid":null,"number":null}})",
         true},
        {"unreadable time is the current time",
         R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":"soon"}})", true},
        {"seconds count", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":"1704067200"}})",
         true},
        {"other members of every plain kind",
         R"({"action":3,"msgType":0,"x":true,"w":false,"content":{"marketType":1,"ticker":"X","extra":-1.5e3,"s":"t"}})",
         true},
        {"an array anywhere", R"({"action":3,"msgType":0,"y":[],"content":{"marketType":1,"ticker":"X"}})", false},
        {"an object two levels down",
         R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","more":{"deep":1}}})", false},
        {"inner objects elsewhere", R"({"action":3,"msgType":0,"y":{"z":1},"content":{"marketType":1,"ticker":"X"}})",
         true},
        {"unknown content keys, even twice",
         R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","q":1,"q":"2"}})", true},
        {"largest market code", R"({"action":3,"msgType":0,"content":{"marketType":9223372036854775807,"ticker":"X"}})",
         true},
        {"price with an exponent and sign", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","bid":"+1.5e2"}})",
         true},
        {"minus zero", R"({"action":3,"msgType":0,"content":{"marketType":-0,"ticker":"X"}})", true},

        {"order book", R"({"action":3,"msgType":2,"content":{"marketType":1,"ticker":"X","ask":[],"bid":[]}})", false},
        {"another action", R"({"action":4,"msgType":0,"content":{"marketType":1,"ticker":"X"}})", false},
        {"action as text", R"({"action":"3","msgType":0,"content":{"marketType":1,"ticker":"X"}})", false},
        {"action as a fraction", R"({"action":3.0,"msgType":0,"content":{"marketType":1,"ticker":"X"}})", false},
        {"no message type", R"({"action":3,"content":{"marketType":1,"ticker":"X"}})", false},
        {"action twice", R"({"action":3,"action":4,"msgType":0,"content":{"marketType":1,"ticker":"X"}})", false},
        {"content twice", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X"},"content":{}})", false},
        {"field twice", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","bid":"1","bid":"2"}})",
         false},
        {"no ticker", R"({"action":3,"msgType":0,"content":{"marketType":1}})", false},
        {"null ticker", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":null}})", false},
        {"numeric ticker", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":7}})", false},
        {"market code out of range",
         R"({"action":3,"msgType":0,"content":{"marketType":9223372036854775808,"ticker":"X"}})", false},
        {"fractional market code", R"({"action":3,"msgType":0,"content":{"marketType":1.9,"ticker":"X"}})", false},
        {"numeric price", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","bid":1.5}})", false},
        {"price that is no number", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","bid":"1,5"}})",
         false},
        {"numeric volume", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","volume":2840}})", false},
        {"milliseconds as a number",
         R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":1704067200000}})", true},
        {"seconds as a number", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":1704067200}})",
         true},
        {"minus zero time", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":-0}})", true},
        {"time beyond 64 bits",
         R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":99999999999999999999}})", true},
        {"fractional time", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":1.7e12}})", true},
        {"time as a boolean", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","time":true}})", false},
        {"escaped text", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X\u0041"}})", false},
        {"non-ASCII text", "{\"action\":3,\"msgType\":0,\"content\":{\"marketType\":1,\"ticker\":\"\xc3\xa9\"}}", false},
        {"content not an object", R"({"action":3,"msgType":0,"content":null})", false},
        {"trailing comma", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X",}})", false},
        {"text after the frame", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X"}} {})", false},
        {"cut short", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X"})", false},
        {"leading zero", R"({"action":3,"msgType":0,"content":{"marketType":01,"ticker":"X"}})", false},
    };
    for (const Case &c : cases) {
        // Puts the row's name on every failure below, including those from expectSameQuote, which
        // cannot tell the rows apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(takenAlike(c.frame), c.taken);
    }
}

// Frames changed at random, a byte at a time, drawn towards the bytes that
// matter to JSON: whatever the shortcut takes, the general way takes alike.
TEST(PlainQuoteFrameReaderTest, ChangedFramesThatItTakesReadAsTheParseReadsThem)
{
    const test::LogCapture quiet;
    const QByteArray alphabet = QByteArrayLiteral("{}[]:,\"\\ .-+eE0123456789aelnrstux\t\n\x01\xc3");
    // takenAlike reports differences itself while this call runs; the count that comes back only
    // shows how many frames were really compared. It depends on the base frame, the alphabet and
    // the numbers, so the limit below goes with them.
    const int taken = test::takenOfChangedFrames(plainFrame, alphabet, 20261217, 6000, &takenAlike);
    // Many changes land in texts and keep the frame plain: the comparison
    // has covered the shortcut's own reading, not only its refusals.
    EXPECT_GT(taken, 500);
}

TEST(PlainQuoteFrameReaderTest, TheDispatchTableFiresTheQuoteOnceThroughTheShortcut)
{
    std::vector<MarketQuoteItem> quotes;
    const Subscription listener =
        eventBus().subscribe<MarketQuoteEvent>([&quotes](const MarketQuoteEvent &event) { quotes.push_back(event.data); });
    int parsed = 0;
    // Handler and shortcut share action 3, and the handler fires no quote, so the two counters
    // tell which of them got a frame. The table is not const because its handler is replaced
    // further down.
    WsDispatchTable table({{3, [&parsed](const JsonObject &) { ++parsed; }}}, {{3, &takePlainMarketFrame}});
    table.dispatchUtf8(plainFrame);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes.front().ticker, QStringLiteral("BTCUSDT"));
    // The third decimal has to survive: 43012.505 is compared as a decimal, not as a rounded
    // number.
    EXPECT_EQ(quotes.front().ask, Decimal::parse(u"43012.505"));
    // A taken frame ends with the shortcut. If the handler ran as well, the real one would fire
    // the same quote a second time.
    EXPECT_EQ(parsed, 0);

    // A frame the shortcut leaves reaches the handler; replacing the
    // handler drops the shortcut with it.
    table.dispatchUtf8(R"({"action":3,"msgType":2,"content":{}})");
    EXPECT_EQ(parsed, 1);
    // Adding 10 tells the new handler from the old: the count goes from 1 to 11, where the old
    // handler would make it 2 and a shortcut still in place would leave it at 1.
    table.set(3, [&parsed](const JsonObject &) { parsed += 10; });
    table.dispatchUtf8(plainFrame);
    // Queued events go out before the last check, so a second quote fired by the shortcut would be
    // seen.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(parsed, 11);
    EXPECT_EQ(quotes.size(), 1u);
}

} // namespace
} // namespace tavrin
