/*
 * Pins doubleText(): the shortest digits that read back as the same double, with ".0" added to
 * whole numbers, and words for NaN and the infinities.
 */
#include "candlegraph/utils/double_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

TEST(DoubleTextTest, ShortestRoundTripFormWithDigitlessValuesNamed)
{
    // Small values switch to an exponent below 0.000001, which is itself still written out; at the
    // large end 1e21 has one.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {1, "1.0"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345680000.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(doubleText(c.value), QString::fromLatin1(c.text));
    }
}

} // namespace
} // namespace tavrin
