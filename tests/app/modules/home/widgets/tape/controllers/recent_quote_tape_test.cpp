/*
 * Feeds hand-built quotes to a tape through record() and reads the result back from entries(),
 * sequence() and keyOf(). The return of record() tells whether a quote was taken; a taken quote
 * becomes the first row and gets the next sequence number, counted from 1. Each test builds its
 * own tape, so none depends on another having run.
 */
#include "app/modules/home/widgets/tape/controllers/recent_quote_tape.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

MarketQuoteItem quote(qint64 ms, const char *ask, const char *bid = "1", const char *volume = "0", qint64 number = 0)
{
    MarketQuoteItem item;
    item.ticker = QStringLiteral("EURUSD");
    item.time = ms;
    item.ask = Decimal::parse(QString::fromLatin1(ask));
    item.bid = Decimal::parse(QString::fromLatin1(bid));
    item.volume = QString::fromLatin1(volume);
    item.number = number;
    return item;
}

TEST(RecentQuoteTapeTest, NewTapeIsEmptyAndStoresPrices)
{
    RecentQuoteTape tape;
    EXPECT_TRUE(tape.entries().isEmpty());
    EXPECT_FALSE(tape.lastKey().has_value());
    EXPECT_TRUE(tape.storesPrices());
    EXPECT_EQ(tape.sequence(), 0);
}

TEST(RecentQuoteTapeTest, KeyHoldsMicrosecondsAndTheExactTexts)
{
    // Three zeros turn the milliseconds into microseconds. The prices pass through Decimal and
    // lose their trailing zeros, 1.0900 giving 1.09, while the volume stays the text it came as,
    // 12.50.
    EXPECT_EQ(RecentQuoteTape::keyOf(quote(1'700'000'000'123, "1.10", "1.0900", "12.50", 7)),
              QStringLiteral("price|1700000000123000|1.1|1.09|12.50|7"));
}

TEST(RecentQuoteTapeTest, SixtyFiveDistinctQuotesKeepTheNewestSixtyFour)
{
    RecentQuoteTape tape;
    // Time and number both grow with i, so no quote is dropped as a repeat or as older. The 65th
    // pushes out the row with sequence 1, leaving 65 down to 2.
    for (int i = 0; i < 65; ++i)
        ASSERT_TRUE(tape.record(quote(1000 + i, "1.5", "1", "0", i)));
    const QList<QuoteTapeEntry> rows = tape.entries();
    ASSERT_EQ(rows.size(), 64);
    EXPECT_EQ(rows.constFirst().sequence, 65);
    EXPECT_EQ(rows.constLast().sequence, 2);
    EXPECT_EQ(rows.constFirst().time, 1064);
    EXPECT_TRUE(tape.storesPrices());
}

TEST(RecentQuoteTapeTest, RecordsAndDrops)
{
    struct Case {
        const char *name;
        MarketQuoteItem next;
        bool recorded;
    };
    const MarketQuoteItem first = quote(5000, "1.2", "1.1", "3", 4);
    // The refused asks carry the later time 6000, so only their price can be the reason they are
    // dropped.
    const Case cases[] = {
        {"the same quote again", first, false},
        {"another bid at the same time and ask", quote(5000, "1.2", "1.15", "3", 4), true},
        {"another volume", quote(5000, "1.2", "1.1", "4", 4), true},
        {"another number", quote(5000, "1.2", "1.1", "3", 5), true},
        {"an earlier time", quote(4999, "1.3", "1.1", "3", 4), false},
        {"an ask of zero", quote(6000, "0", "1.1", "3", 4), false},
        {"a negative ask", quote(6000, "-1", "1.1", "3", 4), false},
        {"a later time", quote(5001, "1.2", "1.1", "3", 4), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecentQuoteTape tape;
        ASSERT_TRUE(tape.record(first));
        EXPECT_EQ(tape.record(c.next), c.recorded);
        EXPECT_EQ(tape.entries().size(), c.recorded ? 2 : 1);
        // A dropped quote uses up no sequence number: it stays 1.
        EXPECT_EQ(tape.sequence(), c.recorded ? 2 : 1);
        if (c.recorded) {
            EXPECT_EQ(tape.entries().constFirst(), (QuoteTapeEntry{2, c.next.time, c.next.ask}));
        }
    }
}

TEST(RecentQuoteTapeTest, OnlyTheLastKeyCountsAsARepeat)
{
    RecentQuoteTape tape;
    const MarketQuoteItem a = quote(1000, "1.2");
    ASSERT_TRUE(tape.record(a));
    // Takes over as the last key, so the next record of a is compared with this one and not with
    // its own first row.
    ASSERT_TRUE(tape.record(quote(1000, "1.3")));
    EXPECT_TRUE(tape.record(a)); // same time as the newest row: not older
    EXPECT_EQ(tape.entries().size(), 3);
}

TEST(RecentQuoteTapeTest, AListHandedOutStaysAsItWas)
{
    RecentQuoteTape tape;
    ASSERT_TRUE(tape.record(quote(1000, "1.2")));
    const QList<QuoteTapeEntry> copy = tape.entries();
    ASSERT_TRUE(tape.record(quote(2000, "1.3")));
    ASSERT_EQ(copy.size(), 1);
    EXPECT_EQ(copy.constFirst().price, Decimal::parse(u"1.2"));
}

} // namespace
} // namespace tavrin
