/*
 * Runs market frames through the market data handle and checks both the events fired and the
 * warnings logged. The test class puts recordLine in place of the log sink for the length of each
 * test. A frame whose type has no operation is taken in silence, while an unreadable one is
 * dropped with a warning. A second test compares the quote and depth payloads with the values in
 * their frames.
 */
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/utils/log/log.h"
#include "ws_handle_fixture.h"

#include <QStringList>

namespace tavrin::test {
namespace {

// Kept at file level because recordLine is a free function with no object to write to. SetUp()
// empties it, so no test sees the lines of another.
QStringList warnings;

void recordLine(Log::Level level, const QString &line)
{
    if (level >= Log::Level::Warning)
        warnings.append(line);
}

class MarketDataHandleTest : public WsHandleFixture {
protected:
    void SetUp() override
    {
        WsHandleFixture::SetUp();
        warnings.clear();
        // Installed after the base SetUp(), so lines logged there are not recorded. The sink it
        // replaces is kept for TearDown().
        previousSink = Log::setSink(&recordLine);
    }
    void TearDown() override
    {
        // Without this, recordLine would stay installed for the tests that follow.
        Log::setSink(previousSink);
        WsHandleFixture::TearDown();
    }
    Log::Sink previousSink = nullptr;
};

struct MarketCase {
    const char *name;
    const char *frame;
    std::vector<std::string> fired;
    bool taken; // false: the frame's read failed and it was dropped
};

TEST_F(MarketDataHandleTest, EachFrameFiresAtMostOneEventOfItsType)
{
    // Types are strict here: the text "0" is not taken as msgType 0 and ends like an unknown type,
    // whereas a numeric close price or an action given as a name makes the read fail.
    const MarketCase cases[] = {
        {"quote", R"({"action":3,"msgType":0,"content":{"marketType":2,"ticker":"BTCUSDT","close":"65000.5"}})",
         {"MarketQuoteEvent"}, true},
        {"depth",
         R"({"action":3,"msgType":2,"content":{"marketType":2,"ticker":"BTCUSDT","ask":[{"price":"1.5","volume":2}],"bid":[]}})",
         {"MarketQuoteDepthEvent"}, true},
        {"type 1 has no operation", R"({"action":3,"msgType":1,"content":{"ticker":"X"}})", {}, true},
        {"missing type counts as -99", R"({"action":3,"content":{"marketType":2,"ticker":"X"}})", {}, true},
        {"a text type is not converted", R"({"action":3,"msgType":"0","content":{"marketType":2,"ticker":"X"}})", {},
         true},
        {"quote without ticker", R"({"action":3,"msgType":0,"content":{"marketType":2}})", {}, false},
        {"quote with a numeric price", R"({"action":3,"msgType":0,"content":{"marketType":2,"ticker":"X","close":1.5}})",
         {}, false},
        {"content null", R"({"action":3,"msgType":0,"content":null})", {}, false},
        {"action as a name", R"({"action":"MARKET","msgType":0,"content":{"marketType":2,"ticker":"X"}})", {}, false},
    };
    for (const MarketCase &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        warnings.clear();
        EXPECT_EQ(deliver(&marketDataHandle, frame(c.frame)), c.taken);
        EXPECT_EQ(firedNames(), c.fired);
        // An unreadable frame is reported; an ignored type is not.
        EXPECT_EQ(warnings.isEmpty(), c.taken) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(MarketDataHandleTest, EventsCarryThePayloadsUnchanged)
{
    deliver(&marketDataHandle,
            frame(R"({"action":3,"msgType":0,"content":{"marketType":3,"ticker":"AAPL","bid":"189.990","number":7}})"));
    const MarketQuoteItem &quote = only<MarketQuoteEvent>().data;
    EXPECT_EQ(quote.marketType, 3);
    EXPECT_EQ(quote.ticker, QStringLiteral("AAPL"));
    // Prices compare by value, so the trailing zero of 189.990 makes no difference.
    EXPECT_EQ(quote.bid, Decimal::parse(u"189.99"));
    EXPECT_EQ(quote.number, 7);

    events.clear();
    deliver(&marketDataHandle, frame(R"({"action":3,"msgType":2,"content":{"marketType":0,"ticker":"EURUSD",)"
                                     R"("ask":[{"price":"1.0851","volume":"3"}],"bid":[{"price":"1.0849","volume":"4"}]}})"));
    const MarketQuoteDepth &depth = only<MarketQuoteDepthEvent>().data;
    EXPECT_EQ(depth.ticker, QStringLiteral("EURUSD"));
    // The sizes are asserted because front() on an empty list would be undefined.
    ASSERT_EQ(depth.asks.size(), 1);
    ASSERT_EQ(depth.bids.size(), 1);
    EXPECT_EQ(depth.bids.front().price, Decimal::parse(u"1.0849"));
}

} // namespace
} // namespace tavrin::test
