/*
 * Compares two ways to read the content of a depth frame: readCommonDepthContent, which returns a
 * book or nothing, and MarketQuoteDepth::fromJson, which throws on content it cannot take. Where
 * the first returns a book, it must equal the model's; where it returns nothing, the model alone
 * decides. The last test reads hundreds of books in a row and checks that level buffers come round
 * again without touching a book still held.
 */
#include "app/dataSdk/ws/wsHandle/depth_content_reader.h"

#include <gtest/gtest.h>

#include <deque>
#include <exception>
#include <vector>

namespace tavrin {
namespace {

JsonObject content(const char *text)
{
    return Json::parse(QByteArrayView(text)).asObject();
}

void expectSameBook(const MarketQuoteDepth &a, const MarketQuoteDepth &b)
{
    EXPECT_EQ(a.marketType, b.marketType);
    EXPECT_EQ(a.ticker, b.ticker);
    EXPECT_EQ(a.asks, b.asks);
    EXPECT_EQ(a.bids, b.bids);
    EXPECT_EQ(a.time, b.time);
}

TEST(DepthContentReader, ReadsTheCommonFormAsTheModelDoes)
{
    // Between them these cover prices and volumes as texts and as numbers, an empty side, a volume
    // that is absent or null, a time that is a text, a number, null or absent, and an extra key.
    const char *const contents[] = {
        R"({"marketType":0,"ticker":"EURUSD","ask":[{"price":"1.08500","volume":"12"},{"price":"1.0851","volume":"3"}],)"
        R"("bid":[{"price":"1.0849","volume":"40"}],"time":"1704067200000"})",
        R"({"marketType":2,"ticker":"BTCUSDT","ask":[{"price":65000.5,"volume":2}],"bid":[],"time":1704067200})",
        R"({"ticker":"X","marketType":1,"bid":[{"price":"-0.5"},{"price":"2","volume":null}],"ask":[]})",
        R"({"marketType":3,"ticker":"AAPL","ask":[{"price":"1e2","volume":"1,000"}],"bid":[],"time":null,"extra":[1]})",
    };
    for (const char *text : contents) {
        SCOPED_TRACE(text);
        const JsonObject json = content(text);
        const std::optional<MarketQuoteDepth> read = readCommonDepthContent(json);
        // Must stop here on failure, because the next step dereferences the optional.
        ASSERT_TRUE(read);
        expectSameBook(*read, MarketQuoteDepth::fromJson(json));
    }
}

TEST(DepthContentReader, LeavesEveryOtherContentToTheModel)
{
    struct Case {
        const char *content;
        bool modelReads; // whether MarketQuoteDepth::fromJson takes it
    };
    // A true row is content the model still accepts though the common reader passes on it, such as
    // a marketType of 2.7. A false row is refused by both, such as a level without a price.
    const Case cases[] = {
        {R"({"marketType":2.7,"ticker":"X","ask":[],"bid":[]})", true},
        {R"({"marketType":2,"ticker":7,"ask":[],"bid":[]})", true},
        {R"({"marketType":2,"ticker":"X","ask":[],"bid":[],"time":true})", true},
        {R"({"marketType":2,"ticker":"X","ask":[{"price":"1","volume":false}],"bid":[]})", true},
        {R"({"marketType":2,"ticker":"X","ask":[{"price":"abc"}],"bid":[]})", false},
        {R"({"marketType":2,"ticker":"X","ask":[{"volume":"1"}],"bid":[]})", false},
        {R"({"marketType":2,"ticker":"X","ask":[1],"bid":[]})", false},
        {R"({"marketType":2,"ticker":"X","bid":[]})", false},
        {R"({"ticker":"X","ask":[],"bid":[]})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content);
        const JsonObject json = content(c.content);
        EXPECT_FALSE(readCommonDepthContent(json));
        bool read = true;
        try {
            (void)MarketQuoteDepth::fromJson(json);
        } catch (const std::exception &) {
            read = false;
        }
        EXPECT_EQ(read, c.modelReads);
    }
}

TEST(DepthContentReader, ASteadyFeedFillsTheBuffersOfBooksLetGo)
{
    // The first ask price marks the book: book(7) has 107, so a mix-up of buffers shows as a wrong
    // price.
    const auto book = [](int i) {
        const QByteArray price = QByteArray::number(100 + i);
        return content(QByteArray(R"({"marketType":0,"ticker":"EURUSD","ask":[{"price":")" + price +
                                  R"(","volume":"1"},{"price":"2","volume":"2"}],"bid":[{"price":"1","volume":"3"}]})")
                           .constData());
    };
    const MarketQuoteDepth held = *readCommonDepthContent(book(0));
    // The last sixteen books held, as queued events hold them until their
    // turn: a later book writes into the levels of one read a round of
    // buffers before and let go since.
    std::vector<const MarketQuoteDepthItem *> levels;
    std::deque<MarketQuoteDepth> queued;
    for (int i = 1; i <= 400; ++i) {
        queued.push_back(*readCommonDepthContent(book(i)));
        EXPECT_EQ(queued.back().asks.constFirst().price, Decimal::fromInt64(100 + i));
        // Only the address is kept. Its book may be gone by the time of the comparison, so it must
        // not be read through.
        levels.push_back(queued.back().asks.constData());
        // The size reaches 17 after a push and falls back to 16 here, which lets the oldest book
        // go.
        if (queued.size() > 16)
            queued.pop_front();
    }
    int reused = 0;
    // Skips the first 200 reads, leaving 200 comparisons: index 200 against 72, up to 399 against
    // 271. With at least 198 matches asked for, two may miss.
    for (std::size_t i = 200; i < levels.size(); ++i)
        reused += levels[i] == levels[i - 128] ? 1 : 0;
    // All but the turns that meet the buffer of the book still held.
    EXPECT_GE(reused, 198);
    // The book still held kept its own levels.
    EXPECT_EQ(held.asks.constFirst().price, Decimal::fromInt64(100));
    EXPECT_EQ(held.asks.size(), 2);
    EXPECT_EQ(held.bids.constFirst().volume, QStringLiteral("3"));
}

} // namespace
} // namespace tavrin
