/*
 * Checks how loaded market rows are split into gainers and losers, which row is featured, and how
 * changes are written as text. The row helper parses plain strings into decimals, and percents
 * turns a result list back into strings, so a whole list with its order is compared at once. The
 * tests build their own rows and share no state.
 */
#include "app/modules/home/widgets/standard_shell/controllers/market_movers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

MarketListRow row(const char *ticker, const char *percent)
{
    MarketListRow r;
    r.ticker = QString::fromLatin1(ticker);
    r.percent = Decimal::parse(QString::fromLatin1(percent));
    return r;
}

QStringList percents(const QList<MarketListRow> &rows)
{
    QStringList texts;
    for (const MarketListRow &r : rows)
        texts << r.percent.toString();
    return texts;
}

// Zero counts as a gainer, and both sides are sorted with the strongest move first. Of the six
// rows at zero or above, 7, 5, 3, 2 and 1 fill the five places, so C at 0 drops out.
TEST(MarketMoversTest, TheFiveBestAndWorstOfTheLoadedRowsWithZeroAGainer)
{
    const QList<MarketListRow> rows{row("A", "3"), row("B", "-1"), row("C", "0"), row("D", "5"),
                                    row("E", "-4"), row("F", "2"), row("G", "1"), row("H", "7")};
    const MarketMovers movers = marketMovers(rows);
    EXPECT_EQ(percents(movers.gainers), (QStringList{u"7"_s, u"5"_s, u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(percents(movers.losers), (QStringList{u"-4"_s, u"-1"_s}));
    // The featured row is the first one loaded, not the biggest mover: A at 3 is chosen although H
    // is at 7. The assertion must stop the test here, because the next line dereferences the
    // optional.
    ASSERT_TRUE(movers.featured);
    EXPECT_EQ(movers.featured->ticker, QStringLiteral("A"));
    EXPECT_EQ(movers.symbolCount, 8);

    const MarketMovers rising = marketMovers({row("A", "0"), row("B", "0.5")});
    EXPECT_TRUE(rising.losers.isEmpty());
    EXPECT_EQ(percents(rising.gainers), (QStringList{u"0.5"_s, u"0"_s}));

    const MarketMovers none = marketMovers({});
    EXPECT_FALSE(none.featured);
    EXPECT_EQ(none.symbolCount, 0);
}

TEST(MarketMoversTest, TheFeaturedChangeTextAndItsColour)
{
    struct Case {
        const char *change, *percent;
        std::optional<int> precision;
        const char *text;
        bool loss;
    };
    // Halves round away from zero, so a change of 0.125 at precision 2 reads +0.13. Without a
    // precision the change keeps its own digits. In the last case -0.004 rounds to an unsigned
    // 0.00%, yet the row is still a loss.
    const Case cases[] = {
        {"-0.5", "-1.234", 3, "-0.500  (-1.23%)", true},
        {"0", "0", std::nullopt, "0  (0.00%)", false},
        {"1.25", "2.5", std::nullopt, "+1.25  (+2.50%)", false},
        {"0.125", "0.005", 2, "+0.13  (+0.01%)", false},
        {"-2", "-0.004", 0, "-2  (0.00%)", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        MarketListRow r = row("X", c.percent);
        r.change = Decimal::parse(QString::fromLatin1(c.change));
        r.pricePrecision = c.precision;
        EXPECT_EQ(featuredChangeText(r), QString::fromLatin1(c.text));
        EXPECT_EQ(featuredIsLoss(r), c.loss);
    }
}

TEST(MarketMoversTest, MoverPercentTextsAreSignedAtTwoPlaces)
{
    // The sign comes from the unrounded value here: 0.004 gives +0.00%, while an exact zero has no
    // sign.
    const std::pair<const char *, const char *> cases[] = {
        {"7", "+7.00%"}, {"0", "0.00%"}, {"-4.125", "-4.13%"}, {"0.004", "+0.00%"}};
    for (const auto &[percent, text] : cases)
        EXPECT_EQ(moverPercentText(Decimal::parse(QString::fromLatin1(percent))), QString::fromLatin1(text));
}

} // namespace
} // namespace tavrin
