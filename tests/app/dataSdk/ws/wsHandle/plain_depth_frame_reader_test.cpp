/*
 * Checks that the shortcut for order-book frames yields the same book as the general way through
 * parse, action table and handler. One helper sends a frame down both ways and compares the
 * results, with the general way's books collected by a listener on the event bus. The comparison
 * is one-sided: a frame the shortcut leaves is only reported as left, whatever the general way
 * made of it. Hand-written frames fix which forms are taken, changed frames widen the comparison,
 * and a last test runs the shortcut inside a dispatch table.
 */
#include "app/dataSdk/ws/wsHandle/depth_content_reader.h"

#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"
#include "support/changed_bytes.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <random>
#include <vector>

namespace tavrin {
namespace {

// The content is spliced in unquoted and unchecked, so a case can pass broken JSON or reach into
// the envelope: a content that ends in },"content":{} gives the envelope a second content member.
QByteArray bookFrame(const QByteArray &content)
{
    return R"({"action":3,"fromUserId":null,"targetUserId":null,"timestamp":"1704067200000","msgType":2,)"
           R"("msgId":"1704067200000","content":)" +
           content + "}";
}

// The bids hold a level with a null volume and a negative price and a level with no volume at all.
// The last test counts on three bids, on -0.50 as the second and on 1.085000 as the first ask, so
// a change here has to be carried over there.
const QByteArray plainBookContent =
    R"({"marketType":0,"ticker":"EURUSD","ask":[{"price":"1.085000","volume":"12"},{"price":"1.0851","volume":"3.5"}],)"
    R"("bid":[{"price":"1.0849","volume":"40"},{"price":"-0.50","volume":null},{"price":"007"}],"time":"1704067200137"})";

// The books that the general way - parse, action table, handler - fires
// for one frame.
std::vector<MarketQuoteDepth> booksFiredInFull(const QByteArray &frame)
{
    // The callback keeps a reference to this vector, so it is declared first and outlives the
    // listener.
    std::vector<MarketQuoteDepth> books;
    const Subscription listener = eventBus().subscribe<MarketQuoteDepthEvent>(
        [&books](const MarketQuoteDepthEvent &event) { books.push_back(event.data); });
    // Only a handler is given and no shortcut, so the result does not depend on the code it is
    // compared with.
    const WsDispatchTable table({{3, &marketDataHandle}});
    table.dispatchUtf8(frame);
    // No event loop runs in the test, so events still queued for this thread are delivered here,
    // before the books are returned.
    QCoreApplication::sendPostedEvents();
    return books;
}

// Equal books, whose levels also show their prices' own texts.
void expectSameBookAndPriceTexts(const MarketQuoteDepth &shortcut, const MarketQuoteDepth &full)
{
    EXPECT_EQ(shortcut.marketType, full.marketType);
    EXPECT_EQ(shortcut.ticker, full.ticker);
    EXPECT_EQ(shortcut.asks, full.asks);
    EXPECT_EQ(shortcut.bids, full.bids);
    EXPECT_EQ(shortcut.time, full.time);
    // Equal prices do not prove equal texts, so the shortcut's own levels are also asked for
    // theirs: a price sent as 1.085000 has to show the text that its parsed value prints, 1.085.
    for (const QList<MarketQuoteDepthItem> *side : {&shortcut.asks, &shortcut.bids}) {
        for (const MarketQuoteDepthItem &level : *side)
            EXPECT_EQ(level.priceString(), level.price.toString());
    }
}

// Whether the shortcut took the frame; when it did, the general way fires
// exactly the same book.
bool bookTakenAlike(const QByteArray &frame)
{
    const std::optional<MarketQuoteDepth> shortcut = readPlainDepthFrame(frame);
    const std::vector<MarketQuoteDepth> full = booksFiredInFull(frame);
    // A left frame ends the comparison. The general way may still fire a book for it, or nothing,
    // and neither counts as a failure.
    if (!shortcut)
        return false;
    // ASSERT macros return without a value and cannot stand in a function that returns bool, so
    // the size is expected here and tested again before front() is read.
    EXPECT_EQ(full.size(), 1u) << frame.toStdString();
    if (full.size() == 1)
        expectSameBookAndPriceTexts(*shortcut, full.front());
    return true;
}

// Builds a JSON array of count levels, with a comma before each level but the first; a count of 0
// gives []. Every price differs, so a lost or swapped level shows in the comparison: level 0 is
// 100000.25 with volume 0, level 98 is 100098.25 with volume 98 % 97 = 1.
QByteArray levelList(int count)
{
    QByteArray list = "[";
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + QByteArray(R"({"price":")") + QByteArray::number(100000 + i) + R"(.25","volume":")" +
                QByteArray::number(i % 97) + R"("})";
    return list + "]";
}

TEST(PlainDepthFrameReaderTest, TakesThePlainFormsAndLeavesEveryOtherFrameToTheParse)
{
    const test::LogCapture quiet;
    struct Case {
        const char *name;
        QByteArray frame;
        // The answer expected from the shortcut, not a verdict on the frame: several rows with
        // false are well-formed JSON, such as a price sent as a number. A row with true also has
        // to agree with the general way.
        bool taken;
    };
    // Some rows mark a border. Counting the envelope as depth one, the arrays and objects inside x
    // and z reach depth four and are taken, while the object q inside a level is at five and is
    // left. A repeated key is taken when unknown and left when it is a known field. The market
    // 9223372036854775808 is one above the largest signed 64-bit value. In the row cut short, the
    // brace that bookFrame adds meets a bid array that is still open.
    const Case cases[] = {
        {"as the server sends it", bookFrame(plainBookContent), true},
        {"white space everywhere",
         " {\n\"action\" : 3 , \"msgType\" : 2 , \"content\" : { \"marketType\" : 1 , \"ticker\" : \"X\" , \"ask\" : [ "
         "{ \"price\" : \"1.5\" , \"volume\" : \"2\" } , { \"price\" : \"1.6\" } ] , \"bid\" : [ ] } }\r\n",
         true},
        {"content first, keys in another order",
         R"({"content":{"bid":[{"volume":"1","price":"2"}],"ask":[],"ticker":"X","marketType":1},"msgType":2,"action":3})",
         true},
        {"odd levels: one side empty, the other one level",
         bookFrame(R"({"marketType":1,"ticker":"X","ask":[],"bid":[{"price":"0"}]})"), true},
        {"prices written in other ways",
         bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"+1.50"},{"price":"0012.0"},{"price":"-0"},)"
                    R"({"price":"-0.000"},{"price":".5"},{"price":"1e2"},{"price":"-007.5"},{"price":"3."}],"bid":[]})"),
         true},
        {"many digits", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"123456789012345678901234.5678"}],"bid":[]})"),
         true},
        {"nulls and unknown fields",
         bookFrame(R"({"marketType":1,"ticker":"X","time":null,"x":{"y":[1]},"ask":[{"price":"1","volume":null,"q":true}],)"
                    R"("bid":[],"z":[[],{"a":1}]})"),
         true},
        {"other members of the envelope", R"({"action":3,"msgType":2,"a":[1,{"b":2}],"c":{"d":[]},)"
                                          R"("content":{"marketType":1,"ticker":"X","ask":[],"bid":[]}})",
         true},
        {"unknown keys twice", bookFrame(R"({"marketType":1,"ticker":"X","q":1,"q":2,"ask":[{"price":"1","w":1,"w":2}],"bid":[]})"),
         true},
        {"a very long frame", bookFrame(R"({"marketType":1,"ticker":"X","ask":)" + levelList(5000) + R"(,"bid":)" +
                                         levelList(3000) + "}"),
         true},

        {"a quote", R"({"action":3,"msgType":0,"content":{"marketType":1,"ticker":"X","ask":"1"}})", false},
        {"another action", R"({"action":4,"msgType":2,"content":{"marketType":1,"ticker":"X","ask":[],"bid":[]}})",
         false},
        {"message type as text", R"({"action":3,"msgType":"2","content":{"marketType":1,"ticker":"X","ask":[],"bid":[]}})",
         false},
        {"no message type", R"({"action":3,"content":{"marketType":1,"ticker":"X","ask":[],"bid":[]}})", false},
        {"content twice", bookFrame(R"({"marketType":1,"ticker":"X","ask":[],"bid":[]},"content":{})"), false},
        {"no asks", bookFrame(R"({"marketType":1,"ticker":"X","bid":[]})"), false},
        {"no bids", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1"}]})"), false},
        {"a side that is null", bookFrame(R"({"marketType":1,"ticker":"X","ask":null,"bid":[]})"), false},
        {"a side that is an object", bookFrame(R"({"marketType":1,"ticker":"X","ask":{},"bid":[]})"), false},
        {"a side twice", bookFrame(R"({"marketType":1,"ticker":"X","ask":[],"bid":[],"ask":[]})"), false},
        {"a level that is no object", bookFrame(R"({"marketType":1,"ticker":"X","ask":[1],"bid":[]})"), false},
        {"a level that is null", bookFrame(R"({"marketType":1,"ticker":"X","ask":[null],"bid":[]})"), false},
        {"a level without a price", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"volume":"1"}],"bid":[]})"),
         false},
        {"a level's last without a price",
         bookFrame(R"({"marketType":1,"ticker":"X","ask":[],"bid":[{"price":"1"},{"volume":"1"}]})"), false},
        {"a null price", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":null}],"bid":[]})"), false},
        {"a price twice", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1","price":"2"}],"bid":[]})"),
         false},
        {"a volume twice",
         bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1","volume":"1","volume":"2"}],"bid":[]})"), false},
        {"a price that is no number", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1,5"}],"bid":[]})"),
         false},
        {"a price beyond the bounds", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1e-40"}],"bid":[]})"),
         false},
        {"a numeric price", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":1.5}],"bid":[]})"), false},
        {"a numeric volume", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1","volume":2}],"bid":[]})"),
         false},
        {"a numeric time", bookFrame(R"({"marketType":1,"ticker":"X","ask":[],"bid":[],"time":1704067200})"), false},
        {"no ticker", bookFrame(R"({"marketType":1,"ask":[],"bid":[]})"), false},
        {"a numeric ticker", bookFrame(R"({"marketType":1,"ticker":7,"ask":[],"bid":[]})"), false},
        {"no market", bookFrame(R"({"ticker":"X","ask":[],"bid":[]})"), false},
        {"a fractional market", bookFrame(R"({"marketType":1.5,"ticker":"X","ask":[],"bid":[]})"), false},
        {"a market beyond 64 bits", bookFrame(R"({"marketType":9223372036854775808,"ticker":"X","ask":[],"bid":[]})"),
         false},
        {"a level too deep", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1","q":{"r":1}}],"bid":[]})"),
         false},
        {"escaped text", bookFrame(R"({"marketType":1,"ticker":"X\u0041","ask":[],"bid":[]})"), false},
        {"non-ASCII text", bookFrame("{\"marketType\":1,\"ticker\":\"\xc3\xa9\",\"ask\":[],\"bid\":[]}"), false},
        {"cut short", bookFrame(R"({"marketType":1,"ticker":"X","ask":[],"bid":[{"price":"1"})"), false},
        {"a trailing comma", bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":"1"},],"bid":[]})"), false},
    };
    for (const Case &c : cases) {
        // Names the row in failures raised inside the helpers too, whose own lines are the same
        // for every row. A failed row does not stop the later ones.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bookTakenAlike(c.frame), c.taken);
    }
}

// Frames changed at random, a byte at a time, drawn towards the bytes that
// matter to JSON and to prices: whatever the shortcut takes, the general
// way takes alike.
TEST(PlainDepthFrameReaderTest, ChangedFramesThatItTakesReadAsTheParseReadsThem)
{
    const test::LogCapture quiet;
    const QByteArray frame0 = bookFrame(plainBookContent);
    // Besides JSON punctuation, digits and the letters of null, this holds a control byte and
    // 0xC3, which begins a two-byte UTF-8 sequence and so breaks the text when it stands alone.
    const QByteArray alphabet = QByteArrayLiteral("{}[]:,\"\\ .-+eE00123456789alnu\t\x01\xc3");
    // The callback makes its own expectations on each frame it is given, so a difference fails the
    // test from inside this call. A change to the base frame, the alphabet or the numbers shifts
    // the count, and the limit below has to be checked again.
    const int taken = test::takenOfChangedFrames(frame0, alphabet, 20261231, 4000, &bookTakenAlike);
    // Many changes land in texts and keep the frame plain: the comparison
    // has covered the shortcut's own reading, not only its refusals.
    EXPECT_GT(taken, 400);
}

TEST(PlainDepthFrameReaderTest, TheDispatchTableFiresTheBookOnceThroughTheShortcut)
{
    std::vector<MarketQuoteDepth> books;
    const Subscription listener = eventBus().subscribe<MarketQuoteDepthEvent>(
        [&books](const MarketQuoteDepthEvent &event) { books.push_back(event.data); });
    int parsed = 0;
    // The handler only counts and fires nothing, so a book can come from the shortcut alone.
    const WsDispatchTable table({{3, [&parsed](const JsonObject &) { ++parsed; }}}, {{3, &takePlainMarketFrame}});
    // The same frame goes in once as text and once as bytes, which makes books[0] the text's book
    // and books[1] the bytes' book. The frame is pure ASCII, so fromLatin1 changes nothing in it.
    table.dispatch(QString::fromLatin1(bookFrame(plainBookContent)));
    table.dispatchUtf8(bookFrame(plainBookContent));
    QCoreApplication::sendPostedEvents();
    // Stops the test here if a book is missing, because the lines below index into the list.
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(parsed, 0);
    EXPECT_EQ(books[0].ticker, QStringLiteral("EURUSD"));
    ASSERT_EQ(books[0].bids.size(), 3);
    EXPECT_EQ(books[0].bids[1].price, Decimal::parse(u"-0.5"));
    EXPECT_EQ(books[1].asks[0].priceString(), QStringLiteral("1.085"));
    // A book the shortcut leaves reaches the handler.
    table.dispatchUtf8(bookFrame(R"({"marketType":1,"ticker":"X","ask":[{"price":1.5}],"bid":[]})"));
    QCoreApplication::sendPostedEvents();
    // The numeric price made the shortcut leave the frame, so the handler ran once and the count
    // of books stays at two.
    EXPECT_EQ(parsed, 1);
    EXPECT_EQ(books.size(), 2u);
}

} // namespace
} // namespace tavrin
