/*
 * The tests hold Decimal to its rules for reading text, comparing, calculating, converting to
 * 64-bit integers and dividing. Expected results come from tables written by hand, from a second
 * way to the same value (UTF-16 beside Latin-1, exponent form beside plain), and from references
 * worked out with GMP integers. The helper dec() lets a FormatException through, so tests of
 * refused text use EXPECT_THROW, or messageOf() when the wording matters. The random tests use
 * fixed seeds, so a failure comes back on the next run.
 */
#include "app/utils/decimal/decimal.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <random>
#include <regex>
#include <string>

namespace tavrin {

// GoogleTest finds this by argument-dependent lookup when a check fails. It must therefore stay in
// the namespace of Decimal itself: inside the unnamed namespace below, the lookup would miss it
// and failures would not show the plain text.
void PrintTo(const Decimal &value, std::ostream *out)
{
    *out << value.toString().toStdString();
}

namespace {

// Reads through the Latin-1 overload. The text must end in a zero byte, as the view takes its
// length from there.
Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

TEST(DecimalTest, ParsesToPlainNormalisedText)
{
    // Equal values must give one text: zeros that carry nothing go, zero loses its sign, and an
    // exponent is worked into the digits. For "-1234.5e-2" the digits are 12345 with 1 + 2 = 3
    // decimal places, so -12.345. The exponent with many leading zeros is worth just 3, so the
    // length of its text must not get it refused.
    const struct {
        const char *text;
        const char *plain;
    } cases[] = {
        {"2.500", "2.5"},
        {"3", "3"},
        {"-0.0", "0"},
        {"1e3", "1000"},
        {"1e-3", "0.001"},
        {"+5", "5"},
        {".5", "0.5"},
        {"1.", "1"},
        {"-.25", "-0.25"},
        {"00012.3400", "12.34"},
        {"1.5E+2", "150"},
        {"-1234.5e-2", "-12.345"},
        {"-100e-2", "-1"},
        {"0e5", "0"},
        {"1e00000000000000000003", "1000"},
        {"123456789012345678901234567890.000000000000000000001",
         "123456789012345678901234567890.000000000000000000001"},
        {"-98765432109876543210e-25", "-0.000009876543210987654321"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dec(c.text).toString().toStdString(), c.plain);
        // The QString reader agrees with the Latin-1 one.
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(c.text)), dec(c.text));
    }
}

// Plain texts (no exponent) up to 19 significant digits take a reader of
// their own; an "e0" sends the same value through the general one, and
// both must give the same representation, around the 64-bit boundary too.
TEST(DecimalTest, PlainTextsReadAsTheirExponentForm)
{
    // The long entries sit around two limits: 19 digits, and 18446744073709551615, the largest
    // unsigned 64-bit value, which has 20. "1234567890123456789.0000" has 19 digits before the
    // point but 23 in all, so it also tests how trailing zeros are counted.
    const char *cases[] = {
        "43500.00", "43123.455", "-850.50", "0.05", "000.000100", "-0", "120", "1200.", "+.0",
        "9999999999999999999", "99999999999999999999", "18446744073709551615", "18446744073709551616",
        "0000000000000000000000001.5", "1234567890123456789.0000", "-1234567890.123456789",
        "12345678901234567890.5", "999999999999999999.90",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        // The joined array is a temporary that lives to the end of this statement, long enough for
        // dec() to read through its pointer.
        const Decimal general = dec((QByteArray(text) + "e0").constData());
        EXPECT_EQ(dec(text), general);
        EXPECT_EQ(dec(text).toString(), general.toString());
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(text)), general);
    }
}

TEST(DecimalTest, RefusesTextOutsideTheGrammar)
{
    // At least one digit must stand before the exponent, and an exponent must have digits of its
    // own. Nothing may surround the number: "1\n" must fail although `$` in a Perl-style pattern
    // would also match before a final newline.
    const char *cases[] = {
        "", "-", "+", ".", "+.", "e3", ".e3", "1e", "1e+", "abc", "1.2.3", " 1", "1 ", "1\n",
        "--1", "1e3.5", "0x10", "1,5", "Infinity", "NaN",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(dec(text), FormatException);
    }
    // \d is ASCII only: an Arabic-Indic digit is not a digit.
    EXPECT_THROW(Decimal::parse(QStringView(u"\u0661")), FormatException);
}

// Gives the error text of a refused reading, or "(read)" when the text was accepted, so one table
// can hold both outcomes. Exceptions other than FormatException pass through and fail the test.
QString messageOf(const QByteArray &text)
{
    try {
        Decimal::parse(QByteArrayView(text));
    } catch (const FormatException &error) {
        return error.toString();
    }
    return QStringLiteral("(read)");
}

// Values are bounded in digits and in decimal places, on the value rather
// than the text; the message names the bound.
TEST(DecimalTest, ReadsUpToTheBoundsAndRefusesBeyondThem)
{
    // The rows come in pairs on each side of a bound. 1e63 is a 1 with 63 zeros, 64 digits, and is
    // read; 1e64 has one more and is refused. A 1 with 500 zeros and "e-490" is worth 1e10, 11
    // digits, so it is read despite its length. Zero reads with a small exponent, but one of
    // twenty digits is refused even for zero.
    const QByteArray nines64(Decimal::kMaxDigits, '9');
    const struct {
        QByteArray text;
        const char *refusal; // nullptr: read
    } cases[] = {
        {nines64, nullptr},
        {nines64 + "9", "more than 64 digits"},
        {"1e63", nullptr},
        {"1e64", "more than 64 digits"},
        {"1e1000", "more than 64 digits"},
        {"1e999999999", "more than 64 digits"},
        {"1e-32", nullptr},
        {"1e-33", "more than 32 decimal places"},
        {"1e-1000", "more than 32 decimal places"},
        {"0." + QByteArray(31, '0') + "1", nullptr},
        {"0." + QByteArray(32, '0') + "1", "more than 32 decimal places"},
        {"-" + QByteArray(32, '9') + "." + QByteArray(32, '9'), nullptr},
        {QByteArray(33, '9') + "." + QByteArray(32, '9'), "more than 64 digits"},
        // Zeros of the text that the value drops do not count.
        {QByteArray(500, '0') + "1.5" + QByteArray(500, '0'), nullptr},
        {"1" + QByteArray(500, '0') + "e-490", nullptr},
        {"0e5", nullptr},
        {"0e99999999999999999999", "more than 64 digits"},
        {"1e-99999999999999999999", "more than 32 decimal places"},
    };
    for (const auto &c : cases) {
        // Some texts run to a thousand characters, so the trace shows just their first 80.
        SCOPED_TRACE(c.text.left(80).toStdString());
        const QString message = messageOf(c.text);
        if (!c.refusal) {
            // Comparing with "(read)" instead of a flag puts the unexpected refusal message
            // straight into the failure output.
            EXPECT_EQ(message, QStringLiteral("(read)"));
            EXPECT_EQ(Decimal::parse(QString::fromLatin1(c.text)), Decimal::parse(QByteArrayView(c.text)));
        } else {
            EXPECT_TRUE(message.contains(QLatin1String(c.refusal))) << message.toStdString();
            // The UTF-16 reader must refuse the same text; its wording is left to the seeded
            // corpus test below, which compares both forms.
            EXPECT_THROW(Decimal::parse(QString::fromLatin1(c.text)), FormatException);
        }
    }
}

// A hostile text of millions of digits is refused in one pass, and the
// message quotes only its start.
TEST(DecimalTest, AHugeTextIsRefusedWithAShortMessage)
{
    // All digits are sevens, so there are no zeros to drop and the value itself is far beyond the
    // bound.
    const QByteArray huge(20'000'000, '7');
    const QString message = messageOf(huge);
    EXPECT_TRUE(message.contains(QLatin1String("more than 64 digits"))) << message.toStdString();
    EXPECT_LT(message.size(), 200);
    // The message gives the full length as a number, in place of the text it leaves out.
    EXPECT_TRUE(message.contains(QLatin1String("20000000 characters")));
    // This text fails at the "x", on the grammar and not on a bound, and that message has to stay
    // short too.
    EXPECT_LT(messageOf("1x" + QByteArray(1'000'000, '1')).size(), 200);
}

// Values computed from read ones are exact whatever their digits.
TEST(DecimalTest, ComputedValuesAreNotBounded)
{
    // Both factors are the finest value a text may give. Their product needs 32 + 32 = 64 places,
    // twice what parse() accepts, and must be neither cut nor refused.
    const Decimal fine = dec("1e-32");
    const Decimal finer = fine * fine;
    EXPECT_EQ(finer.scale(), 64);
    EXPECT_EQ(finer, Decimal::fromScaled(mpz_class(1), 64));
    const Decimal large = dec("1e63") * dec("1e63");
    // 1e63 times 1e63 is 1e126, a 1 followed by 126 zeros, hence 127 characters.
    EXPECT_EQ(large.toString().size(), 127);
    EXPECT_EQ(Decimal::fromScaled(mpz_class(1500), 3), dec("1.5"));
    // A negative scale multiplies: 15 with scale -2 is 15 * 10^2 = 1500.
    EXPECT_EQ(Decimal::fromScaled(mpz_class(15), -2), dec("1500"));
}

TEST(DecimalTest, EqualValuesCompareEqualWhateverTheirText)
{
    // Equality goes by value, so 2.50 equals 2.5 and negative zero equals a default-constructed
    // Decimal, which is zero.
    EXPECT_EQ(dec("2.50"), dec("2.5"));
    EXPECT_EQ(dec("1e2"), Decimal::fromInt64(100));
    EXPECT_EQ(dec("100.000"), dec("1e2"));
    EXPECT_EQ(dec("-0"), Decimal());

    // Places must be lined up before digits are compared: 0.1 against 0.09 is 10 against 9
    // hundredths, though 1 is less than 9. In the last row .5 is .50, larger than .49, so the
    // negative number is the smaller one.
    const struct {
        const char *a;
        const char *b;
        std::strong_ordering order;
    } cases[] = {
        {"0.1", "0.09", std::strong_ordering::greater},
        {"-0.1", "-0.09", std::strong_ordering::less},
        {"1", "1.000", std::strong_ordering::equal},
        {"-1", "0", std::strong_ordering::less},
        {"10", "9.99", std::strong_ordering::greater},
        {"0.000001", "0", std::strong_ordering::greater},
        {"-12345678901234567890.5", "-12345678901234567890.49", std::strong_ordering::less},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_TRUE((dec(c.a) <=> dec(c.b)) == c.order);
        // Swapping the operands must mirror the result; `0 <=> order` turns less into greater and
        // leaves equal alone.
        EXPECT_TRUE((dec(c.b) <=> dec(c.a)) == (0 <=> (dec(c.a) <=> dec(c.b))));
    }
}

// The plain text of unscaled / 10^scale (scale >= 0) written from GMP
// integers directly: the reference for the inline (up to 18 digits) and
// the GMP forms alike.
std::string referenceText(mpz_class unscaled, qint64 scale)
{
    // Only zeros behind the point are dropped: the loop stops at scale 0, so 1500 keeps its zeros.
    // Zero is divisible by 10 at each step, so it runs down to scale 0 and then takes the return
    // below.
    while (scale > 0 && mpz_divisible_ui_p(unscaled.get_mpz_t(), 10)) {
        unscaled /= 10;
        --scale;
    }
    if (unscaled == 0)
        return "0";
    std::string digits = mpz_class(abs(unscaled)).get_str();
    if (scale > 0) {
        // A value below one needs zeros up to and including the one before the point. For -5 with
        // scale 2 the digits "5" get 2 + 1 - 1 = 2 zeros, "005", and the point goes in at 3 - 2 =
        // 1, giving "0.05" and then "-0.05".
        if (digits.size() <= std::size_t(scale))
            digits.insert(0, std::size_t(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(scale), 1, '.');
    }
    return (unscaled < 0 ? "-" : "") + digits;
}

// Gives the value as a whole number of 10^-scale units: 1.5 at scale 3 is 15 * 10^2 = 1500. The
// scale must not be below the value's own, since the difference is cast to an unsigned type and a
// negative one would become a huge power.
mpz_class scaledUp(const Decimal &value, qint64 scale)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale - value.scale()));
    return value.unscaled() * power;
}

// Values on both sides of the inline bound (18 digits) and of the scale
// gap that 128 bits bridge (19 places), drawn with a fixed seed: sums,
// differences, products, order, text and truncation agree with GMP
// arithmetic, and every result equals the value built from its GMP
// integer (one form per value, whichever path made it).
TEST(DecimalTest, InlineAndGmpFormsGiveTheSameResults)
{
    std::mt19937_64 rng(18);
    // Lengths close to 18 produce operands on both sides of the inline bound, and pairs whose sum
    // or product crosses it.
    const int digitCounts[] = {1, 2, 9, 17, 18, 19, 20, 37};
    std::vector<Decimal> values;
    // The edges hold the largest 18-digit value and the smallest 19-digit one, with both signs,
    // and the two ends of the signed 64-bit range.
    for (const char *edge : {"999999999999999999", "-999999999999999999", "1000000000000000000",
                             "-1000000000000000000", "0.999999999999999999", "99999999999999999.9",
                             "9223372036854775807", "-9223372036854775808", "0", "1", "-1", "1e-32", "1e40"})
        values.push_back(dec(edge));
    for (int i = 0; i < 160; ++i) {
        std::string text = rng() % 2 ? "-" : "";
        const int count = digitCounts[rng() % std::size(digitCounts)];
        // The first digit is never zero, so the number really has the drawn count of digits before
        // any trailing zeros are dropped.
        text += char('1' + rng() % 9);
        for (int k = 1; k < count; ++k)
            text += char('0' + rng() % 10);
        // Up to 25 places and 37 digits stay inside the bounds of parse(), so dec() does not throw
        // here.
        text += "e-" + std::to_string(rng() % 26);
        values.push_back(dec(text.c_str()));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Steps of 7 keep the number of pairs down. At j = 0 a value meets itself, which covers a
        // zero difference and equality.
        for (std::size_t j = 0; j < values.size(); j += 7) {
            const Decimal &a = values[i];
            const Decimal &b = values[(i + j) % values.size()];
            SCOPED_TRACE(a.toString().toStdString() + ", " + b.toString().toStdString());
            // On the larger of the two scales both operands are plain integers, so sums,
            // differences and order can be taken from GMP directly. A product needs no common
            // scale: its scale is the sum of the two.
            const qint64 scale = std::max(a.scale(), b.scale());
            const mpz_class x = scaledUp(a, scale);
            const mpz_class y = scaledUp(b, scale);
            const std::string sum = referenceText(x + y, scale);
            const std::string difference = referenceText(x - y, scale);
            const std::string product = referenceText(a.unscaled() * b.unscaled(), a.scale() + b.scale());
            ASSERT_EQ((a + b).toString().toStdString(), sum);
            ASSERT_EQ((a - b).toString().toStdString(), difference);
            ASSERT_EQ((a * b).toString().toStdString(), product);
            // Equal text is not enough: the result must also equal the value built from the GMP
            // integer, which would show up a second form of the same number.
            ASSERT_EQ(a + b, Decimal::fromScaled(x + y, scale));
            ASSERT_EQ(a - b, Decimal::fromScaled(x - y, scale));
            ASSERT_EQ(Decimal::fromScaled(a.unscaled() * b.unscaled(), a.scale() + b.scale()), a * b);
            // cmp() gives a negative, zero or positive int; `order <=> 0` turns that into the
            // ordering type Decimal returns.
            const int order = cmp(x, y);
            ASSERT_EQ(a <=> b, order <=> 0);
            ASSERT_EQ(a == b, order == 0);
        }
        const Decimal &a = values[i];
        ASSERT_EQ(a.toString().toStdString(), referenceText(a.unscaled(), a.scale()));
        ASSERT_EQ(-(-a), a);
        ASSERT_EQ((-a).sign(), -a.sign());
        mpz_class integral;
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(a.scale()));
        // mpz_tdiv_q cuts toward zero, as truncatedToInt64() must: -39 over 10 gives -3, where a
        // floor division would give -4.
        mpz_tdiv_q(integral.get_mpz_t(), a.unscaled().get_mpz_t(), power.get_mpz_t());
        const std::optional<qint64> truncated = a.truncatedToInt64();
        // This stands for the qint64 range, which needs a long of 64 bits. Outside it the answer
        // must be empty, not a wrapped number.
        if (mpz_fits_slong_p(integral.get_mpz_t()))
            ASSERT_EQ(truncated, std::optional<qint64>(mpz_get_si(integral.get_mpz_t())));
        else
            ASSERT_EQ(truncated, std::nullopt);
    }
}

TEST(DecimalTest, ArithmeticIsExact)
{
    // The rows include results that lose digits: 0.15 + 0.05 is 0.20 and must come out as 0.2, and
    // 12.34 with its negative must give a plain 0. The row of twenty nines carries into a new
    // digit beyond 64 bits.
    const struct {
        const char *a;
        const char *b;
        const char *sum;
        const char *difference;
        const char *product;
    } cases[] = {
        {"0.1", "0.2", "0.3", "-0.1", "0.02"},
        {"1.5", "2.5", "4", "-1", "3.75"},
        {"0.5", "0.2", "0.7", "0.3", "0.1"},
        {"-3", "1e-3", "-2.999", "-3.001", "-0.003"},
        {"12.34", "-12.34", "0", "24.68", "-152.2756"},
        {"99999999999999999999", "1", "100000000000000000000", "99999999999999999998", "99999999999999999999"},
        {"0.15", "0.05", "0.2", "0.1", "0.0075"},
        {"0.5", "20", "20.5", "-19.5", "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + ", " + c.b);
        const Decimal a = dec(c.a);
        const Decimal b = dec(c.b);
        EXPECT_EQ((a + b).toString().toStdString(), c.sum);
        EXPECT_EQ((a - b).toString().toStdString(), c.difference);
        EXPECT_EQ((a * b).toString().toStdString(), c.product);
        // Results are normalised: they equal their own re-read text.
        EXPECT_EQ(a + b, Decimal::parse((a + b).toString()));
        EXPECT_EQ(a * b, Decimal::parse((a * b).toString()));
    }
}

TEST(DecimalTest, SignNegateAndZero)
{
    // Negating zero must give "0" without a minus, and its sign is 0 however many zeros were
    // written.
    const struct {
        const char *text;
        int sign;
        const char *negated;
    } cases[] = {{"0.00", 0, "0"}, {"-0.5", -1, "0.5"}, {"7e2", 1, "-700"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dec(c.text).sign(), c.sign);
        EXPECT_EQ(dec(c.text).isZero(), c.sign == 0);
        EXPECT_EQ((-dec(c.text)).toString().toStdString(), c.negated);
    }
}

TEST(DecimalTest, Int64ConversionsKeepTheFullRange)
{
    // The smallest value has no positive partner in 64 bits, so code that takes its magnitude in a
    // signed 64-bit type would overflow.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Decimal::fromInt64(kMin).toString().toStdString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::fromInt64(kMax).toString().toStdString(), "9223372036854775807");

    const struct {
        const char *text;
        // The fraction is cut before the range is checked: 9223372036854775807.9 still gives the
        // maximum, while 9223372036854775808 gives no value.
        std::optional<qint64> truncated;
    } cases[] = {
        {"3.9", 3},
        {"-3.9", -3},
        {"-0.5", 0},
        {"9223372036854775807.9", kMax},
        {"-9223372036854775808.5", kMin},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"1e30", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dec(c.text).truncatedToInt64(), c.truncated);
    }
}

// A quotient whose expansion ends is exact at any length; any other is cut
// toward zero (never rounded) after the places asked, on either sign.
TEST(DecimalTest, DivisionIsExactWhenItEndsElseCutTowardZero)
{
    // A quotient ends when the divisor, once the fraction is reduced, has no prime factors but 2
    // and 5. 1/1024 is 2^-10 and takes ten places although two were asked. 3/6 ends because it
    // reduces to 1/2, while 1/6 keeps its factor 3 and is cut to 0.166. -1/7 at 0 places must be
    // "0", not "-0".
    const struct {
        const char *dividend;
        const char *divisor;
        qint64 places;
        const char *quotient;
    } cases[] = {
        {"100", "1000", 2, "0.1"},
        {"1", "1024", 2, "0.0009765625"},        // ends beyond the places: still exact
        {"100", "3", 2, "33.33"},
        {"200", "3", 2, "66.66"},                 // 66.666...: cut, not rounded to 66.67
        {"-200", "3", 2, "-66.66"},               // toward zero, not toward minus infinity
        {"200", "-3", 2, "-66.66"},
        {"-1", "-8", 0, "0.125"},
        {"-7.5", "0.25", 0, "-30"},
        {"0.001", "0.3", 4, "0.0033"},
        {"1", "7", 0, "0"},
        {"-1", "7", 0, "0"},
        {"0", "-3", 2, "0"},
        {"1", "6", 3, "0.166"},                   // a factor 2 and a factor 3: does not end
        {"3", "6", 3, "0.5"},                     // reduces to a half first
        {"123456789012345678901234567890", "0.00005", 0, "2469135780246913578024691357800000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.dividend) + " / " + c.divisor);
        const Decimal quotient = dec(c.dividend).divide(dec(c.divisor), c.places);
        EXPECT_EQ(quotient.toString().toStdString(), c.quotient);
        EXPECT_EQ(quotient, Decimal::parse(quotient.toString())); // normalised
    }
}

TEST(DecimalTest, DivisionRefusesAZeroDivisorAndNegativePlaces)
{
    // A divisor written "0.000" is zero like any other, and zero divided by zero is refused as
    // well.
    EXPECT_THROW(dec("1").divide(dec("0.000"), 2), ArgumentError);
    EXPECT_THROW(dec("0").divide(Decimal(), 0), ArgumentError);
    EXPECT_THROW(dec("1").divide(dec("3"), -1), ArgumentError);
}


// The grammar and the bounds written out with GMP alone: what a text is
// worth as (unscaled, scale), or the start of the message refusing it.
struct ReferenceReading {
    // A value of zero is stored as "0", so an empty string is left to mean refused.
    std::string unscaled; // the normalised unscaled value; empty when refused
    qint64 scale = 0;
    std::string refusal;
};

ReferenceReading referenceReading(const std::string &text)
{
    // The groups are sign, whole digits, fraction digits and exponent. Both digit groups may be
    // empty, so that ".5" and "1." match; the length check after it then refuses texts such as "."
    // and "e3", which the pattern alone lets through.
    static const std::regex grammar(R"(^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$)");
    std::smatch parts;
    if (!std::regex_match(text, parts, grammar) || parts[2].length() + parts[3].length() == 0)
        return {{}, 0, "Not a decimal number"};
    // Base 10 has to be given: the default lets GMP choose the base from the prefix, and a leading
    // zero would then mean octal.
    mpz_class unscaled(parts[2].str() + parts[3].str(), 10);
    std::string written = parts[4].matched ? parts[4].str() : "0";
    // GMP's string reader takes a leading minus but no plus.
    if (written[0] == '+')
        written.erase(0, 1);
    // The exponent is held as a GMP integer because its text may be of any length; after the check
    // below it fits the 64-bit arithmetic that follows.
    const mpz_class writtenExponent(written, 10);
    // No value within the bounds has an exponent of ten digits, so such
    // an exponent is refused by the bound its sign points at, zero or not.
    if (abs(writtenExponent) > 1'000'000'000)
        return {{}, 0, writtenExponent > 0 ? "Decimal number of more than 64 digits"
                                           : "Decimal number of more than 32 decimal places"};
    // Each fraction digit lowers the exponent by one. "12.50e1" gives 1250 with exponent 1 - 2 =
    // -1; dropping the zero leaves 125 with exponent 0, and so 125.
    qint64 exponent = writtenExponent.get_si() - qint64(parts[3].length());
    // Zero has to leave here, since it is divisible by 10 without end and the loop below would not
    // stop.
    if (unscaled == 0)
        return {"0", 0, {}};
    while (mpz_divisible_ui_p(unscaled.get_mpz_t(), 10)) {
        unscaled /= 10;
        ++exponent;
    }
    // Integral zeros still to come count as digits: refuse before making them.
    if (exponent > 0 && qint64(mpz_class(abs(unscaled)).get_str().size()) + exponent > Decimal::kMaxDigits)
        return {{}, 0, "Decimal number of more than 64 digits"};
    // A positive exponent is multiplied out, so the scale of a reading is never negative: "1e3" is
    // 1000 with scale 0.
    if (exponent > 0) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
        unscaled *= power;
    }
    const qint64 scale = exponent < 0 ? -exponent : 0;
    if (scale > Decimal::kMaxScale)
        return {{}, 0, "Decimal number of more than 32 decimal places"};
    // The digits are counted on the absolute value, so that a minus sign cannot count as one.
    if (qsizetype(mpz_class(abs(unscaled)).get_str().size()) > Decimal::kMaxDigits)
        return {{}, 0, "Decimal number of more than 64 digits"};
    if (parts[1] == "-")
        unscaled = -unscaled;
    return {unscaled.get_str(), scale, {}};
}

// Texts near the grammar: signs, runs of digits with leading and trailing
// zeros, points, exponents, and now and then a damaged character.
std::string seededDecimalText(std::mt19937 &random)
{
    // Gives 0 to n - 1 for a positive n. It uses the generator's raw output, which the C++
    // standard fixes, while the results of the standard distributions may differ between
    // libraries.
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    // A run holds up to the given number of random digits, at times with up to three more zeros in
    // front. It may be empty, which is how texts without any digit arise.
    const auto digits = [&](int most) {
        std::string run;
        const int count = pick(most + 1);
        const int zeros = pick(3) == 0 ? pick(4) : 0;
        run.append(std::size_t(zeros), '0');
        for (int i = 0; i < count; ++i)
            run.push_back(char('0' + pick(10)));
        return run;
    };
    std::string text;
    if (const char sign = "  +-"[pick(4)]; sign != ' ')
        text += sign;
    // One text in four may have runs of about 40 digits, so that whole part and fraction together
    // can pass the bound of 64.
    const int length = pick(4) == 0 ? 40 : 12;
    text += digits(length);
    if (pick(2) == 0) {
        text += '.';
        text += digits(length);
        if (pick(3) == 0)
            text.append(std::size_t(pick(6)), '0');
    }
    if (pick(4) == 0) {
        text += pick(2) ? 'e' : 'E';
        if (const char sign = " +-"[pick(3)]; sign != ' ')
            text += sign;
        // Half of the exponents have a single digit and tend to stay within the bounds; the others
        // go up to 79, beyond either one.
        text += std::to_string(pick(pick(2) ? 10 : 80));
    }
    if (pick(8) == 0 && !text.empty()) {
        const char damage[] = {' ', 'x', '.', 'e', '+', '-', '\t', '\xE9'};
        // The position may be one past the last character. Inserting there appends; erasing needs
        // a character, hence the size check below.
        const std::size_t at = std::size_t(pick(int(text.size()) + 1));
        if (pick(2) == 0 && at < text.size())
            text.erase(at, 1);
        else
            text.insert(at, 1, damage[pick(int(sizeof damage))]);
    }
    return text;
}

// Cuts a message at its first colon, so it can be compared with the reference's refusal, which
// holds no quoted text. Without a colon the whole message is kept.
std::string messageStart(const FormatException &error)
{
    const std::string message = error.message().toStdString();
    return message.substr(0, message.find(':'));
}

TEST(DecimalTest, ReadingAgreesWithTheGrammarOverASeededCorpus)
{
    std::mt19937 random(20261216);
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string text = seededDecimalText(random);
        SCOPED_TRACE(text);
        const ReferenceReading expected = referenceReading(text);
        const QByteArrayView latin1(text.data(), qsizetype(text.size()));
        // Latin-1 maps each byte to one UTF-16 unit, so both readers get the same characters, the
        // damaged ones included.
        const QString utf16 = QString::fromLatin1(latin1);
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(text + (form == 0 ? " (Latin-1)" : " (UTF-16)"));
            try {
                const Decimal value = form == 0 ? Decimal::parse(latin1) : Decimal::parse(QStringView(utf16));
                // Reached only when parse() accepted the text, so a refusal expected by the
                // reference fails here; the handler below catches the opposite case, where the
                // expected refusal is empty.
                EXPECT_EQ(expected.refusal, "");
                EXPECT_EQ(value.unscaled().get_str(), expected.unscaled);
                EXPECT_EQ(value.scale(), expected.scale);
                EXPECT_EQ(value, Decimal::fromScaled(value.unscaled(), value.scale()));
                // `form` is 0 for Latin-1 and 1 for UTF-16, so each text is counted once, in the
                // second round.
                accepted += form;
            } catch (const FormatException &error) {
                EXPECT_EQ(messageStart(error), expected.refusal);
                refused += form;
            }
        }
    }
    // The corpus reaches both sides of the grammar.
    EXPECT_GT(accepted, 1500);
    // Without these floors, a generator that drifted to one kind of text would leave the test
    // passing while it checked little.
    EXPECT_GT(refused, 300);
}

} // namespace
} // namespace tavrin
