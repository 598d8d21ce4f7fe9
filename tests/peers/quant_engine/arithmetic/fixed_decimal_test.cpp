/*
 * Checks the decimal numbers that are held as whole counts of units of 10^-18 in a GMP integer.
 * Texts are parsed to units and written back, which shows both the accepted grammar and the one
 * normal form of the output. Large values are then written around the edge of 128 bits, and the
 * conversion to and from Int128 is checked at both ends of its range.
 */
#include "quant_engine/arithmetic/fixed_decimal.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QByteArray textOf(const mpz_class &scaled)
{
    QByteArray out;
    FixedDecimal::appendText(out, scaled);
    return out;
}

// What a text reads as, written back; "refused" when it does not read.
QByteArray roundTrip(const char *text)
{
    mpz_class value;
    if (!FixedDecimal::parse(QString::fromUtf8(text), value))
        return "refused";
    return textOf(value);
}

TEST(FixedDecimal, ReadsDecimalTextsAndWritesThemBackExactly)
{
    // The written form has no leading zeros, no trailing fraction zeros, no exponent and no minus
    // sign on zero. So "0.10" comes back as "0.1", and "-2.5e-19", a quarter of a unit, is cut to
    // "0" and not "-0".
    const struct {
        const char *text;
        const char *written;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"0.10", "0.1"},
        {"007", "7"},
        {"-12.5", "-12.5"},
        {"100.000000000000000001", "100.000000000000000001"},
        // Digits past the working scale are cut toward zero.
        {"0.0000000000000000019", "0.000000000000000001"},
        {"-0.0000000000000000019", "-0.000000000000000001"},
        {"123456789012345678.123456789012345678", "123456789012345678.123456789012345678"},
        // Beyond the short path (more than 18 digits on a side).
        {"1234567890123456789012345", "1234567890123456789012345"},
        {"2e+21", "2000000000000000000000"},
        {"1.5E3", "1500"},
        {"1e-7", "0.0000001"},
        {"-2.5e-19", "0"},
        {"1e40", "10000000000000000000000000000000000000000"},
        {"", "refused"},
        {"-", "refused"},
        {"1.", "refused"},
        {".5", "refused"},
        {"+1", "refused"},
        {" 1", "refused"},
        {"1 ", "refused"},
        {"1e", "refused"},
        {"1e+", "refused"},
        {"0x10", "refused"},
        {"NaN", "refused"},
        {"1e1001", "refused"},
        {"1,5", "refused"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(roundTrip(row.text), QByteArray(row.written)) << row.text;
}

TEST(FixedDecimal, WritesEveryMagnitudeAcrossThe128BitBoundary)
{
    // 2^127 - 1 units is the largest value kept in 128 bits; one more
    // takes the GMP path. Both must print the same digits GMP does.
    mpz_class limit;
    // limit is 2^127, one more than the largest signed 128-bit value.
    mpz_ui_pow_ui(limit.get_mpz_t(), 2, 127);
    for (const mpz_class &value : {mpz_class(limit - 1), mpz_class(limit), mpz_class(-(limit - 1)), mpz_class(-limit),
                                   mpz_class(limit * 1000 + 5), mpz_class("18446744073709551616"),
                                   mpz_class("18446744073709551615000000000000000000")}) {
        std::string digits = mpz_class(abs(value)).get_str();
        // Padding to 19 digits leaves at least one whole digit before the 18 of the fraction: 5
        // units would become "0" and "000000000000000005". Without it, size() - 18 would wrap
        // around for a short number.
        digits.insert(0, 19 - std::min<size_t>(digits.size(), 19), '0');
        std::string expected = digits.substr(0, digits.size() - 18);
        std::string fraction = digits.substr(digits.size() - 18);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        // A fraction of zeros only has been stripped to nothing, and then the point goes too: the
        // last value prints as 18446744073709551615.
        if (!fraction.empty())
            expected += "." + fraction;
        if (value < 0)
            expected = "-" + expected;
        EXPECT_EQ(textOf(value).toStdString(), expected) << value.get_str();
    }
}

TEST(FixedDecimal, ConvertsTo128BitsOnlyWhatFits)
{
    mpz_class limit;
    mpz_ui_pow_ui(limit.get_mpz_t(), 2, 127);
    Int128 small = 0;
    mpz_class back;
    for (const mpz_class &value : {mpz_class(0), mpz_class(-1), mpz_class(limit - 1), mpz_class(1 - limit)}) {
        // Stop here on a refusal, as small would not hold the value that the next lines compare.
        ASSERT_TRUE(FixedDecimal::toInt128(value, small)) << value.get_str();
        FixedDecimal::fromInt128(small, back);
        EXPECT_EQ(back, value);
    }
    EXPECT_FALSE(FixedDecimal::toInt128(limit, small));
    // The accepted range is symmetric: -2^127 is refused although two's complement could hold it,
    // so an accepted value can be negated without overflow.
    EXPECT_FALSE(FixedDecimal::toInt128(-limit, small));
}

} // namespace
} // namespace tavrin
