/*
 * Interpolation between two decimals is checked for exact equality, with no tolerance. The cases
 * cover fractions inside the range, the two ends, and fractions outside it or not a number.
 */
#include "app/utils/tween/decimal_tween.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

TEST(DecimalTweenTest, LerpIsExactInDecimals)
{
    struct Case {
        const char *begin;
        const char *end;
        double t;
        Decimal expected;
    };
    // From 100 to -100 at 0.25 the result is 100 - 200 * 0.25 = 50. Fractions below 0 give the
    // begin and those above 1 the end; NaN gives the end too. The twenty-digit case would lose its
    // last digits if the ends passed through a double.
    const Case cases[] = {
        // 0.1 as a double is 0.1000000000000000055...; its shortest text is 0.1.
        {"0", "1234.56", 0.1, dec("123.456")},
        {"0.1", "0.3", 0.5, dec("0.2")},
        {"100", "-100", 0.25, dec("50")},
        {"0", "1", 1.0 / 3, dec("0.3333333333333333")},
        {"0", "1", 5e-324, Decimal::fromScaled(5, 324)},
        {"12345678901234567890.12", "12345678901234567890.13", 0.5, dec("12345678901234567890.125")},
        // The ends are the begin and end themselves, whatever they hold.
        {"1.23456789", "9.87654321", 0, dec("1.23456789")},
        {"1.23456789", "9.87654321", 1, dec("9.87654321")},
        {"1.5", "2.5", -0.5, dec("1.5")},
        {"1.5", "2.5", 7, dec("2.5")},
        {"1.5", "2.5", std::numeric_limits<double>::quiet_NaN(), dec("2.5")},
    };
    for (const Case &c : cases) {
        const DecimalTween tween(dec(c.begin), dec(c.end));
        // The message names the ends and the fraction, since the rows have no names.
        EXPECT_EQ(tween.lerp(c.t), c.expected) << c.begin << " -> " << c.end << " at " << c.t;
    }
}

} // namespace
} // namespace tavrin
