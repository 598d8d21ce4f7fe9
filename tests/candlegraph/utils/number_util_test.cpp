/*
 * Checks the chart's number helpers: short texts with a unit, the count of decimals a price needs,
 * and the test for values that are worth showing as non-zero.
 */
#include "candlegraph/utils/number_util.h"
#include "support/non_finite.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::inf;
using test::nan;

TEST(NumberUtilTest, FormatChoosesTheUnitBeforeRounding)
{
    // The unit comes from the unrounded value: 999'999'999 is below a billion, so it becomes
    // 1000.00M, not 1.00B. K starts at 10'000, and the negative -20'000 gets no unit.
    const struct {
        double n;
        const char *text;
    } cases[] = {
        {999'999'999, "1000.00M"},  {1'000'000'000, "1.00B"}, {2'345'000'000, "2.35B"}, {1'000'000, "1.00M"},
        {999'999, "1000.00K"},      {9'999, "9999.0000"},     {10'000, "10.00K"},       {12'345, "12.35K"},
        {1'000, "1000.0000"},       {-5, "-5.0000"},          {-20'000, "-20000.0000"}, {0.00005, "0.0001"},
        {0, "0.0000"},              {nan, "NaN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberUtil::format(c.n), QString::fromLatin1(c.text));
    }
}

TEST(NumberUtilTest, DecimalLengthCountsTheShortestText)
{
    // Counts the characters after the point in the shortest text, an exponent included: 1.5e-7
    // leaves "5e-7", which is 4, while 1e-7 has no point and gives 0. A whole number such as 100.0
    // gives 1.
    const struct {
        double d;
        int length;
    } cases[] = {
        {12.345, 3}, {100.0, 1}, {0, 1}, {-0.0, 1},  {0.1 + 0.2, 17}, {1e-7, 0},  {1.5e-7, 4},
        {1e21, 0},   {1.5e21, 5}, {0.000001, 6}, {nan, 0},        {inf, 0},   {-2.5, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(NumberUtil::getDecimalLength(c.d), c.length);
    }
    EXPECT_EQ(NumberUtil::getMaxDecimalLength(1.25, 1.3, 1.255, 1.2), 3);
    EXPECT_EQ(NumberUtil::getMaxDecimalLength(1, 2, 3, 0.5), 1);
    EXPECT_EQ(NumberUtil::getMaxDecimalLength(1, 2, 3, 1.5e-7), 4);
}

TEST(NumberUtilTest, NotNullOrZeroAtFourDecimals)
{
    // Judged at four decimals: 0.00004 would show as 0.0000 and counts as zero, 0.00005 does not.
    // NaN and infinity count as non-zero.
    const struct {
        std::optional<double> value;
        bool expected;
    } cases[] = {
        {std::nullopt, false}, {0.0, false},  {-0.0, false}, {0.00004, false}, {-0.00004, false},
        {0.00005, true},       {-0.00006, true}, {0.1, true},  {nan, true},      {-inf, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? *c.value : -1);
        EXPECT_EQ(notNullOrZero(c.value), c.expected);
    }
}

} // namespace
} // namespace tavrin
