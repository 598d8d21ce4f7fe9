/*
 * Pins the trade page's figures at the values where their result changes: the window width that
 * widens the rail, halves in the margin ratio, and the sign of amounts and rates.
 */
#include "app/modules/trade/view_models/trade_figures.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(TradeFiguresTest, TheRailWidensFrom1480AndTheMarginRatioRoundsHalfUp)
{
    EXPECT_EQ(TradeFigures::railWidth(1479), 336);
    EXPECT_EQ(TradeFigures::railWidth(1480), 368);
    struct Case {
        mpq_class rate;
        const char *text;
    };
    // 9105/20 is 455.25 and gives 455, while 911/2 is 455.5 and gives 456. The cases 454.5 to 455
    // and 0.5 to 1 rule out rounding halves to even, which would give 454 and 0.
    const Case cases[] = {{mpq_class(9105, 20), "455%"}, {mpq_class(911, 2), "456%"}, {mpq_class(909, 2), "455%"},
                          {mpq_class(0), "0%"},          {mpq_class(1, 3), "0%"},    {mpq_class(1, 2), "1%"}};
    for (const Case &c : cases)
        EXPECT_EQ(TradeFigures::marginRateText(c.rate), QString::fromLatin1(c.text)) << c.rate.get_str();
}

TEST(TradeFiguresTest, AGainIsSignedAndAmountsStayExact)
{
    EXPECT_EQ(TradeFigures::signedAmount(Decimal::parse("279.25")), QStringLiteral("+279.25"));
    // 0.004 is above zero but gets no plus: its text begins with the digit 0.
    EXPECT_EQ(TradeFigures::signedAmount(Decimal::parse("0.004")).front(), u'0');
    EXPECT_FALSE(TradeFigures::signedAmount(Decimal::parse("-12.5")).startsWith(u'+'));
    EXPECT_EQ(TradeFigures::rateText(Decimal::parse("2.7645")), QStringLiteral("+2.76%"));
    EXPECT_EQ(TradeFigures::rateText(Decimal::parse("0")), QStringLiteral("0.00%"));
    EXPECT_FALSE(TradeFigures::rateText(Decimal::parse("-1.5")).startsWith(u'+'));
}

} // namespace
} // namespace tavrin
