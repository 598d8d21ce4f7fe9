#include "app/modules/home/widgets/ladder/controllers/quote_ladder_layout.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

MarketQuoteDepthItem level(const char *price, std::optional<QString> volume)
{
    return MarketQuoteDepthItem{Decimal::parse(QString::fromLatin1(price)),
                                volume ? std::optional<DepthVolume>(DepthVolume(*volume)) : std::nullopt};
}

QStringList prices(const QList<QuoteLadderRow> &rows)
{
    QStringList out;
    for (const QuoteLadderRow &row : rows)
        out.append(row.level.price.toString());
    return out;
}

QList<double> ratios(const QList<QuoteLadderRow> &rows)
{
    QList<double> out;
    for (const QuoteLadderRow &row : rows)
        out.append(row.ratio);
    return out;
}

MarketQuoteDepth mixedBook()
{
    MarketQuoteDepth depth;
    depth.asks = {level("1.5", u"10"_s), level("1.2", u"1,200"_s), level("1.3", u" 300 "_s),
                  level("0", u"5"_s), level("1.1", u"abc"_s)};
    depth.bids = {level("1.0", u"600"_s), level("0.9", u""_s), level("1.05", u"1200"_s)};
    return depth;
}

TEST(QuoteLadderLayoutTest, OrderBookWithoutQuoteSortsSidesAndScalesBars)
{
    const QuoteLadderLayout layout = quoteLadderLayout(mixedBook(), RecentQuoteLadder(), 400, 1);
    EXPECT_TRUE(layout.fromOrderBook);
    EXPECT_TRUE(layout.showQuantities);
    EXPECT_EQ(prices(layout.upper), (QStringList{u"1.5"_s, u"1.3"_s, u"1.2"_s, u"1.1"_s}));
    EXPECT_EQ(layout.currentPrice, QStringLiteral("1.1"));
    EXPECT_EQ(prices(layout.lower), (QStringList{u"1.05"_s, u"1"_s, u"0.9"_s}));
    EXPECT_EQ(ratios(layout.upper), (QList<double>{10.0 / 1200, 0.25, 1, 0}));
    EXPECT_EQ(ratios(layout.lower), (QList<double>{1, 0.5, 0}));
    for (const QuoteLadderRow &row : layout.upper)
        EXPECT_TRUE(row.upper);
    for (const QuoteLadderRow &row : layout.lower)
        EXPECT_FALSE(row.upper);
    EXPECT_EQ(layout.upper.constFirst().key, QStringLiteral("quote-ladder-above-1.5"));
    EXPECT_EQ(layout.lower.constFirst().key, QStringLiteral("quote-ladder-below-1.05"));
    EXPECT_DOUBLE_EQ(layout.rowHeight, 21.4375);
}

TEST(QuoteLadderLayoutTest, TwelveAsksShowTheEightLowestWithTheBestNextToTheMiddle)
{
    MarketQuoteDepth depth;
    for (int i = 12; i >= 1; --i)
        depth.asks.append(level(QByteArray::number(i).constData(), u"1"_s));
    const QuoteLadderLayout layout = quoteLadderLayout(depth, RecentQuoteLadder(), 400, 1);
    EXPECT_EQ(prices(layout.upper), (QStringList{u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_TRUE(layout.lower.isEmpty());
}

TEST(QuoteLadderLayoutTest, UnreadableQuantitiesHideTheQuantityColumn)
{
    MarketQuoteDepth depth;
    depth.asks = {level("2", u"abc"_s), level("3", std::nullopt), level("4", u"0"_s), level("5", u"-3"_s),
                  level("6", u"inf"_s), level("7", u"nan"_s)};
    depth.bids = {level("1", u""_s)};
    const QuoteLadderLayout layout = quoteLadderLayout(depth, RecentQuoteLadder(), 400, 1);
    EXPECT_TRUE(layout.fromOrderBook);
    EXPECT_FALSE(layout.showQuantities);
    for (const QuoteLadderRow &row : layout.upper + layout.lower)
        EXPECT_EQ(row.ratio, 0);
}

TEST(QuoteLadderLayoutTest, CurrentPriceComesFromTheLadderThenTheBookThenTheDash)
{
    MarketQuoteDepth bidsOnly;
    bidsOnly.bids = {level("0.8", u"1"_s), level("0.95", u"1"_s)};
    EXPECT_EQ(quoteLadderLayout(bidsOnly, RecentQuoteLadder(), 400, 1).currentPrice, QStringLiteral("0.95"));
    EXPECT_EQ(quoteLadderLayout(std::nullopt, RecentQuoteLadder(), 400, 1).currentPrice, QStringLiteral("\u2014"));
    MarketQuoteDepth empty;
    const QuoteLadderLayout emptyBook = quoteLadderLayout(empty, RecentQuoteLadder(), 400, 1);
    EXPECT_FALSE(emptyBook.fromOrderBook);
    EXPECT_EQ(emptyBook.currentPrice, QStringLiteral("\u2014"));

    RecentQuoteLadder ladder;
    ASSERT_TRUE(ladder.record(Decimal::parse(u"1.07"), 0));
    EXPECT_EQ(quoteLadderLayout(mixedBook(), ladder, 400, 1).currentPrice, QStringLiteral("1.07"));
}

TEST(QuoteLadderLayoutTest, HistoryPutsHigherPricesAboveAndLowerBelow)
{
    RecentQuoteLadder ladder;
    const char *quotes[] = {"1.10", "1.09", "1.11"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ladder.record(Decimal::parse(QString::fromLatin1(quotes[i])), i * 1000));
    const QuoteLadderLayout layout = quoteLadderLayout(std::nullopt, ladder, 400, 1);
    EXPECT_FALSE(layout.fromOrderBook);
    EXPECT_FALSE(layout.showQuantities);
    EXPECT_EQ(layout.currentPrice, QStringLiteral("1.11"));
    EXPECT_EQ(prices(layout.upper), QStringList{u"1.1"_s});
    EXPECT_EQ(prices(layout.lower), QStringList{u"1.09"_s});
    EXPECT_EQ(layout.upper.constFirst().key, QStringLiteral("quote-ladder-history-above-1"));
    EXPECT_EQ(layout.lower.constFirst().key, QStringLiteral("quote-ladder-history-below-2"));
    EXPECT_FALSE(layout.upper.constFirst().level.volume.value_or(DepthVolume(u"x"_s)).text().size());
}

TEST(QuoteLadderLayoutTest, HistoryAboveRunsOldestAtTheTop)
{
    RecentQuoteLadder ladder;
    const char *quotes[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ladder.record(Decimal::parse(QString::fromLatin1(quotes[i])), i * 1000));
    EXPECT_EQ(prices(quoteLadderLayout(std::nullopt, ladder, 400, 1).upper), (QStringList{u"3"_s, u"2"_s}));
}

TEST(QuoteLadderLayoutTest, RowHeightStaysBetweenSixteenAndTwentyFourTimesTheScale)
{
    struct Case {
        double height;
        double scale;
        double row;
    };
    const Case cases[] = {
        {400, 1, 21.4375}, {200, 1, 16}, {0, 1, 16}, {1000, 1, 24}, {400, 1.5, 24}, {200, 0.8, 12.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " at " << c.scale);
        EXPECT_DOUBLE_EQ(quoteLadderRowHeight(c.height, c.scale), c.row);
    }
}

TEST(QuoteLadderLayoutTest, DepthQuantityReadsNumbersOnly)
{
    struct Case {
        std::optional<QString> text;
        double value;
    };
    const Case cases[] = {
        {u"1,200"_s, 1200}, {u" 300 "_s, 300}, {u"0.5"_s, 0.5}, {u"abc"_s, 0},  {u""_s, 0},
        {std::nullopt, 0},   {u"-5"_s, 0},      {u"0"_s, 0},     {u"1e400"_s, 0}, {u"nan"_s, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.value_or(u"<none>"_s).toStdString());
        EXPECT_DOUBLE_EQ(depthQuantity(c.text ? std::optional(DepthVolume(*c.text)) : std::nullopt), c.value);
    }
}

} // namespace
} // namespace tavrin
