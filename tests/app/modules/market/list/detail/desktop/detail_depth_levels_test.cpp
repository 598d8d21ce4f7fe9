#include "app/modules/market/list/detail/desktop/detail_depth_levels.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Levels priced 1, 2, 3 ... with the given volumes (nullptr: no volume).
QList<MarketQuoteDepthItem> levels(std::initializer_list<const char *> volumes)
{
    QList<MarketQuoteDepthItem> result;
    int price = 1;
    for (const char *volume : volumes) {
        MarketQuoteDepthItem level;
        level.price = Decimal::fromInt64(price++);
        if (volume)
            level.volume.emplace(QString::fromLatin1(volume));
        result.append(level);
    }
    return result;
}

QList<MarketQuoteDepthItem> count(int n)
{
    QList<MarketQuoteDepthItem> result;
    for (int i = 1; i <= n; ++i)
        result.append({Decimal::fromInt64(i), DepthVolume(QString::number(i))});
    return result;
}

template <typename Row>
QList<qint64> prices(const QList<Row> &rows)
{
    QList<qint64> result;
    for (const Row &row : rows)
        result.append(*row.level.price.truncatedToInt64());
    return result;
}

template <typename Row>
QList<double> bars(const QList<Row> &rows)
{
    QList<double> result;
    for (const Row &row : rows)
        result.append(row.barFraction);
    return result;
}

TEST(DetailDepthSides, SixLevelsASideUntilExpanded)
{
    struct Case {
        int asks;
        int bids;
        bool expanded;
        bool canExpand;
        qsizetype shownAsks;
        qsizetype shownBids;
    };
    const Case cases[] = {
        {6, 5, false, false, 6, 5}, {6, 5, true, false, 6, 5}, {7, 5, false, true, 6, 5},
        {7, 5, true, true, 7, 5},   {3, 9, false, true, 3, 6}, {3, 9, true, true, 3, 9},
        {0, 0, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.asks << "/" << c.bids << (c.expanded ? " expanded" : ""));
        const auto sides = DetailDepthSides::of(count(c.asks), count(c.bids), c.expanded);
        EXPECT_EQ(sides.canExpand, c.canExpand);
        EXPECT_EQ(sides.asks.size(), c.shownAsks);
        EXPECT_EQ(sides.bids.size(), c.shownBids);
        EXPECT_EQ(sides.isEmpty(), c.asks + c.bids == 0);
    }
    // The first levels are the ones kept, in the order delivered.
    EXPECT_EQ(prices(DetailDepthSides::of(count(8), {}, false).asks), (QList<qint64>{1, 2, 3, 4, 5, 6}));
}

TEST(DetailDepthSides, BarsMeasureAgainstTheSidesLargestShownVolume)
{
    // The seventh ask (volume 100) is hidden while collapsed, so it does not
    // shrink the shown bars; the bid side has its own largest volume.
    const auto asks = levels({"10", "5", "abc", nullptr, "-4", "0", "100"});
    const auto bids = levels({"2", "1"});
    const auto collapsed = DetailDepthSides::of(asks, bids, false);
    EXPECT_EQ(bars(collapsed.asks), (QList<double>{1, 0.5, 0, 0, 0, 0}));
    EXPECT_EQ(bars(collapsed.bids), (QList<double>{1, 0.5}));
    EXPECT_EQ(collapsed.asks[2].volumeText, QStringLiteral("abc"));
    EXPECT_EQ(collapsed.asks[3].volumeText, QStringLiteral("--"));
    const auto expanded = DetailDepthSides::of(asks, bids, true);
    EXPECT_EQ(bars(expanded.asks), (QList<double>{0.1, 0.05, 0, 0, 0, 0, 1}));

    EXPECT_EQ(bars(DetailDepthSides::of(levels({"0", "x"}), {}, false).asks), (QList<double>{0, 0}));
}

TEST(DetailDepthLevels, CompactTableShowsFiveUntilExpanded)
{
    EXPECT_EQ(detailShownLevels(count(5), false, 5).size(), 5);
    const auto six = detailShownLevels(count(6), false, 5);
    ASSERT_EQ(six.size(), 5);
    EXPECT_EQ(six.last().price, Decimal::fromInt64(5));
    EXPECT_EQ(detailShownLevels(count(6), true, 5).size(), 6);
}

TEST(DetailOrderBookRows, TenAsksHighestFirstOverTenBids)
{
    const auto rows = DetailOrderBookRows::of(count(14), count(12));
    EXPECT_EQ(prices(rows.asks), (QList<qint64>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(prices(rows.bids), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The largest volume of both sides together sets the scale.
    EXPECT_DOUBLE_EQ(rows.asks.first().barFraction, 1.0);
    EXPECT_DOUBLE_EQ(rows.bids.first().barFraction, 0.1);

    const auto few = DetailOrderBookRows::of(count(3), {});
    EXPECT_EQ(prices(few.asks), (QList<qint64>{3, 2, 1}));
    EXPECT_TRUE(few.bids.isEmpty());
    EXPECT_TRUE(DetailOrderBookRows::of({}, {}).isEmpty());
}

TEST(DetailOrderBookRows, ASmallVolumeKeepsAVisibleBarAndNoVolumeNone)
{
    const auto rows = DetailOrderBookRows::of(levels({"1", "0", "junk", nullptr}), levels({"10000", "5000", "-2"}));
    // Asks come highest price first: the fourth level leads.
    EXPECT_EQ(bars(rows.asks), (QList<double>{0, 0, 0, 0.025}));
    EXPECT_EQ(bars(rows.bids), (QList<double>{1, 0.5, 0}));
    EXPECT_EQ(rows.asks.last().volumeText, QStringLiteral("1.00"));
    EXPECT_EQ(rows.bids.first().volumeText, QStringLiteral("10.00K"));

    // Nothing but zero volumes: no bars at all.
    EXPECT_EQ(bars(DetailOrderBookRows::of(levels({"0"}), levels({"0"})).bids), (QList<double>{0}));
}

} // namespace
} // namespace tavrin
