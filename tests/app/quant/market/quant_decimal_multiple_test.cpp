/*
 * Checks that isQuantDecimalMultiple decides on the exact decimal values of two texts, whatever
 * their length. The cases cluster around the sizes where scaled values outgrow 64 and 128 bits.
 */
#include "app/quant/market/quant_decimal_multiple.h"

#include <QString>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(QuantDecimalMultipleTest, ComparesExactly)
{
    // Scaling both sides to the same number of decimals shows the expected answer: 100.50 and 0.2
    // become 10050 and 20, which leaves 10, so false. Likewise 1844674407370955161.7 and 0.2
    // become 2^64 + 1 and 2, an odd number against an even step. A zero step, however written,
    // gives false and no division error, and "12." counts as 12.
    const struct {
        const char16_t *value;
        const char16_t *step;
        bool multiple;
    } cases[] = {
        {u"100.50", u"0.01", true},
        {u"100.50", u"0.2", false},
        {u"100", u"0.5", true},
        {u"100.5", u"0.5", true},
        {u"100.25", u"0.5", false},
        {u"0.3", u"0.1", true}, // would fail in binary floating point
        {u"7", u"3", false},
        {u"123456789012345678901234567890.000000000000000000001", u"0.000000000000000000001", true},
        {u"123456789012345678901234567890.000000000000000000001", u"0.00000000000000000001", false},
        // Around the 38 digits that fit 128 bits once scaled.
        {u"1234567890123456789012345678901234.5", u"0.5", true},
        {u"1234567890123456789012345678901234.7", u"0.5", false},
        {u"999999999999999999999999999999999999.99", u"0.01", true},
        {u"170141183460469231731687303715884105727", u"7", false}, // 2^127 - 1, a prime
        {u"340282366920938463463374607431768211456", u"2", true},  // 2^128
        // Around the 19 digits that fit 64 bits once scaled.
        {u"9999999999999999999", u"9", true},
        {u"9999999999999999998", u"9", false},
        {u"18446744073709551616", u"2", true},  // 2^64
        {u"18446744073709551617", u"3", false}, // 2^64 + 1
        {u"1844674407370955161.6", u"0.2", true},
        {u"1844674407370955161.7", u"0.2", false},
        {u"12.", u"0.5", true},
        {u"5", u"0", false},
        {u"5", u"0.000", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isQuantDecimalMultiple(QStringView(c.value), QStringView(c.step)), c.multiple)
            << QString::fromUtf16(c.value).toStdString() << " / " << QString::fromUtf16(c.step).toStdString();
}

} // namespace
} // namespace tavrin
