#include "app/modules/home/widgets/ladder/controllers/recent_quote_ladder.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

qint64 at(int second)
{
    return 1'700'000'000'000 + second * 1000LL;
}

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text));
}

QStringList prices(const QList<QuoteLadderEntry> &entries)
{
    QStringList out;
    for (const QuoteLadderEntry &entry : entries)
        out.append(entry.price.toString());
    return out;
}

TEST(RecentQuoteLadderTest, NewLadderIsEmptyAndTheFirstPositivePriceBecomesEntryOne)
{
    RecentQuoteLadder ladder;
    EXPECT_FALSE(ladder.last().has_value());
    EXPECT_TRUE(ladder.above().isEmpty());
    EXPECT_TRUE(ladder.below().isEmpty());
    EXPECT_TRUE(ladder.lastMoveDown());
    EXPECT_EQ(ladder.sequence(), 0);

    EXPECT_TRUE(ladder.record(d("1.5"), at(0)));
    ASSERT_TRUE(ladder.last().has_value());
    EXPECT_EQ(*ladder.last(), (QuoteLadderEntry{1, d("1.5"), at(0)}));
    EXPECT_TRUE(ladder.above().isEmpty());
    EXPECT_TRUE(ladder.below().isEmpty());
}

TEST(RecentQuoteLadderTest, OldPricesGoToTheSideOfTheMoveAndARepeatFollowsTheLastMove)
{
    RecentQuoteLadder ladder;
    ASSERT_TRUE(ladder.record(d("10"), at(0)));
    ASSERT_TRUE(ladder.record(d("9"), at(1)));
    EXPECT_EQ(prices(ladder.above()), QStringList{u"10"_s});
    EXPECT_TRUE(ladder.lastMoveDown());

    ASSERT_TRUE(ladder.record(d("11"), at(2)));
    EXPECT_EQ(prices(ladder.above()), QStringList{u"10"_s});
    EXPECT_EQ(prices(ladder.below()), QStringList{u"9"_s});
    EXPECT_FALSE(ladder.lastMoveDown());

    // The same price at a later time: the old 11 goes below, the last move being up.
    ASSERT_TRUE(ladder.record(d("11"), at(3)));
    EXPECT_EQ(prices(ladder.below()), (QStringList{u"11"_s, u"9"_s}));
    EXPECT_EQ(ladder.last()->sequence, 4);
    EXPECT_EQ(ladder.below().constFirst().sequence, 3);
}

TEST(RecentQuoteLadderTest, ARepeatBeforeAnyMoveGoesAbove)
{
    RecentQuoteLadder ladder;
    ASSERT_TRUE(ladder.record(d("2"), at(0)));
    ASSERT_TRUE(ladder.record(d("2"), at(1)));
    EXPECT_EQ(prices(ladder.above()), QStringList{u"2"_s});
    EXPECT_TRUE(ladder.below().isEmpty());
}

TEST(RecentQuoteLadderTest, IgnoredInputChangesNothing)
{
    struct Case {
        const char *name;
        const char *price;
        int second;
    };
    const Case cases[] = {
        {"zero price", "0", 5},
        {"negative price", "-1", 5},
        {"older than the current entry", "3", 0},
        {"same price at the same time", "2", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecentQuoteLadder ladder;
        ASSERT_TRUE(ladder.record(d("1"), at(0)));
        ASSERT_TRUE(ladder.record(d("2"), at(1)));
        EXPECT_FALSE(ladder.record(d(c.price), at(c.second)));
        EXPECT_EQ(ladder.sequence(), 2);
        EXPECT_EQ(*ladder.last(), (QuoteLadderEntry{2, d("2"), at(1)}));
        EXPECT_EQ(prices(ladder.below()), QStringList{u"1"_s});
        EXPECT_TRUE(ladder.above().isEmpty());
    }
    // A price at or below 0 is ignored on an empty ladder as well.
    RecentQuoteLadder empty;
    EXPECT_FALSE(empty.record(d("0"), at(0)));
    EXPECT_EQ(empty.sequence(), 0);
}

TEST(RecentQuoteLadderTest, ANinthEntryDropsTheOldestOfItsSideOnly)
{
    RecentQuoteLadder ladder;
    ASSERT_TRUE(ladder.record(d("1"), at(0)));
    ASSERT_TRUE(ladder.record(d("2"), at(1)));
    ASSERT_TRUE(ladder.record(d("30"), at(2))); // below: 2, 1
    // Falling from 30 to 20 puts 30, 29, ..., 21 above; the two oldest drop.
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(ladder.record(Decimal::fromInt64(30 - i), at(2 + i)));
    EXPECT_EQ(prices(ladder.above()), (QStringList{u"21"_s, u"22"_s, u"23"_s, u"24"_s, u"25"_s, u"26"_s, u"27"_s, u"28"_s}));
    EXPECT_EQ(prices(ladder.below()), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_EQ(ladder.last()->price, Decimal::fromInt64(20));
    EXPECT_EQ(ladder.sequence(), 13);
}

TEST(RecentQuoteLadderTest, AListHandedOutStaysAsItWas)
{
    RecentQuoteLadder ladder;
    ASSERT_TRUE(ladder.record(d("10"), at(0)));
    ASSERT_TRUE(ladder.record(d("9"), at(1)));
    const QList<QuoteLadderEntry> copy = ladder.above();
    ASSERT_TRUE(ladder.record(d("8"), at(2)));
    EXPECT_EQ(prices(copy), QStringList{u"10"_s});
    EXPECT_EQ(prices(ladder.above()), (QStringList{u"9"_s, u"10"_s}));
}

} // namespace
} // namespace tavrin
