/*
 * Drives the decimal type through tables of cases and checks the answers as text. A row's operands
 * are read by parse, the computation runs inside outcome, and either the printed value or the
 * thrown message comes back as one string, so successes and failures can sit in the same table.
 * Printing is therefore checked along with the arithmetic. What text cannot show, such as the
 * exponent kept inside, is checked through accessors and a division.
 */
#include "app/quant/backtest/quant_decimal.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// Reads a literal that must be valid. A refused text throws straight out of the caller, so a case
// that expects an error has to call this inside outcome.
QuantDecimal d(const char *text)
{
    return QuantDecimal::parse(QString::fromLatin1(text));
}

// The outcome of a computation as text: the value, or the message of the
// FormatException it threw.
std::string outcome(const std::function<QuantDecimal()> &compute)
{
    // Both the computation and the printing stand inside the try, so a FormatException from either
    // becomes text. An exception of an unrelated type is not turned into text: it leaves the
    // helper and fails the running test.
    try {
        return compute().toString().toStdString();
    } catch (const FormatException &e) {
        return "error: " + e.message().toStdString();
    }
}

QString repeat(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

struct TextCase {
    QString input;
    QString expected; // printed value, or "error: " and the message
};

// The order of the checks shows in the messages. A text of 12401 characters gets the range message
// even if it is all spaces, so length is judged before syntax. With 12400 characters, a 1 and
// 12399 zeros, the digit count is what refuses it.
TEST(QuantDecimalTest, ParsesAndPrintsCanonicalText)
{
    // The range is that of the leading digit: 1e6144 passes, but 10e6144 is 1e6145 and 0.1e-6144
    // is 1e-6145, and both fail. A written exponent meets its own limit first: 1e12300 gets
    // through to the range message, 1e12301 does not. A zero has no leading digit, so its scale is
    // judged instead: 0.0e-6143 stands at -6144 and passes, 0.0e-6144 stands at -6145 and does
    // not.
    const TextCase cases[] = {
        {QStringLiteral("+7"), QStringLiteral("7")},
        {QStringLiteral("-0"), QStringLiteral("0")},
        {QStringLiteral("0.000"), QStringLiteral("0")},
        {QStringLiteral("1E-3"), QStringLiteral("0.001")},
        {QStringLiteral("1e2"), QStringLiteral("100")},
        {QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("100000.00"), QStringLiteral("100000")},
        {QStringLiteral("1.50"), QStringLiteral("1.5")},
        {QStringLiteral("-12.30"), QStringLiteral("-12.3")},
        {QStringLiteral("0.000000001"), QStringLiteral("0.000000001")},
        {QStringLiteral("1234567890123456789012345678901234"), QStringLiteral("1234567890123456789012345678901234")},
        {QStringLiteral("-0.1234567890123456789012345678901234"), QStringLiteral("-0.1234567890123456789012345678901234")},
        {QStringLiteral("12345678901234567890.12345678901234"), QStringLiteral("12345678901234567890.12345678901234")},
        {QStringLiteral("1.5e+1"), QStringLiteral("15")},
        {QStringLiteral("0e6144"), QStringLiteral("0")},
        {QStringLiteral("0.0e-6143"), QStringLiteral("0")},
        {QStringLiteral("1e6144"), QStringLiteral("1") + repeat('0', 6144)},
        {QStringLiteral("1e-6144"), QStringLiteral("0.") + repeat('0', 6143) + QStringLiteral("1")},
        {QStringLiteral("1e0000000000000000000000000000003"), QStringLiteral("1000")},
        // Syntax.
        {QStringLiteral("01"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral(".5"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("5."), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("1e"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("1e+"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("1,000"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("NaN"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("Infinity"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral(" 1"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("1 "), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("1\n"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral(""), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("-"), QStringLiteral("error: Finite decimal required")},
        {QStringLiteral("+-1"), QStringLiteral("error: Finite decimal required")},
        {QString::fromUtf8("\xd9\xa1"), QStringLiteral("error: Finite decimal required")}, // Arabic-Indic one
        // Precision: trailing zeros count, leading zeros do not.
        {QStringLiteral("1.") + repeat('0', 34), QStringLiteral("error: Decimal precision")},
        {QStringLiteral("1.") + repeat('0', 33), QStringLiteral("1")},
        {QStringLiteral("0.") + repeat('0', 40) + QStringLiteral("1"), QStringLiteral("0.") + repeat('0', 40) + QStringLiteral("1")},
        {repeat('9', 35), QStringLiteral("error: Decimal precision")},
        // Exponent and range.
        {QStringLiteral("1e12301"), QStringLiteral("error: Decimal exponent")},
        {QStringLiteral("1e-12301"), QStringLiteral("error: Decimal exponent")},
        {QStringLiteral("1e99999999999999999999999"), QStringLiteral("error: Decimal exponent")},
        {QStringLiteral("1e12300"), QStringLiteral("error: Decimal calculation range")},
        {QStringLiteral("10e6144"), QStringLiteral("error: Decimal calculation range")},
        {QStringLiteral("0.1e-6144"), QStringLiteral("error: Decimal calculation range")},
        {QStringLiteral("0e6145"), QStringLiteral("error: Decimal zero range")},
        {QStringLiteral("0.0e-6144"), QStringLiteral("error: Decimal zero range")},
        {QStringLiteral("1") + repeat('0', 12399), QStringLiteral("error: Decimal precision")},
        {QStringLiteral("1") + repeat('0', 12400), QStringLiteral("error: Decimal range")},
        {repeat(' ', 12401), QStringLiteral("error: Decimal range")},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(outcome([&] { return QuantDecimal::parse(c.input); }), c.expected.toStdString()) << c.input.left(60).toStdString();
}

// Each value has one stored form: trailing zeros leave the coefficient and raise the exponent.
// Hence 1.00, read as 100 with two fraction digits, becomes 1 with exponent 0, and equal values
// share both parts.
TEST(QuantDecimalTest, NormalisedFormMakesEqualValuesIdentical)
{
    EXPECT_EQ(d("1.0"), QuantDecimal::one);
    EXPECT_EQ(d("1.00").coefficient(), 1);
    EXPECT_EQ(d("1.00").exponent(), 0);
    EXPECT_EQ(d("-1200").coefficient(), -12);
    EXPECT_EQ(d("-1200").exponent(), 2);
    // Zero has no last nonzero digit to stop the stripping at, so its exponent is fixed at 0.
    // Otherwise 0.000 could keep -3 and differ from a plain 0.
    EXPECT_EQ(d("0.000").exponent(), 0);
    EXPECT_EQ(d("0"), QuantDecimal::zero);
    EXPECT_EQ(-QuantDecimal::zero, QuantDecimal::zero);
    EXPECT_NE(d("1"), d("-1"));
    // A value whose plain text has more than 34 digits prints but does not
    // read back.
    const QString big = d("1e34").toString();
    EXPECT_EQ(big, QStringLiteral("1") + repeat('0', 34));
    EXPECT_EQ(outcome([&] { return QuantDecimal::parse(big); }), "error: Decimal precision");
}

// A value from digits already read and the count of them after the point
// is the value parse() gives for the plain text of those digits.
TEST(QuantDecimalTest, ScaledDigitsAreThePlainTextsValue)
{
    const auto power = [](int n) {
        unsigned __int128 p = 1;
        for (int k = 0; k < n; ++k)
            p *= 10;
        return p;
    };
    struct Case {
        unsigned __int128 digits;
        int fraction;
        const char *text; // the plain text of those digits, or the error
    };
    // The fraction count only places the point: 10050 with 2 is 100.50, and 5 with 2 is 0.05.
    // Precision is judged before zeros are stripped, so 10^34 is refused for its 35 digits
    // although its stripped coefficient would be 1. A 1 with 36 places passes because leading
    // zeros do not count.
    const Case cases[] = {
        {10050, 2, "100.50"},
        {100, 0, "100"},
        {5, 2, "0.05"},
        {0, 0, "0"},
        {0, 3, "0.000"},
        {1000000, 6, "1.000000"},
        {power(34) - 1, 0, "9999999999999999999999999999999999"},
        {power(33), 33, "1.000000000000000000000000000000000"},
        {1, 36, "0.000000000000000000000000000000000001"},
        {power(34), 0, "error: Decimal precision"},
        {power(34) + 1, 2, "error: Decimal precision"},
        // Coefficients of 64 bits, whose trailing zeros go by 64-bit steps.
        {18446744073709551615u, 0, "18446744073709551615"},
        {18446744073709551610u, 19, "1.8446744073709551610"},
        {1000, 0, "1000"},
        {1200, 5, "0.01200"},
        {7, 6176, "error: Decimal calculation range"},
    };
    for (const Case &c : cases) {
        const std::string text = c.text;
        SCOPED_TRACE(text);
        const std::string scaled = outcome([&] { return QuantDecimal::fromScaled(c.digits, c.fraction); });
        if (text.starts_with("error: ")) {
            EXPECT_EQ(scaled, text);
            continue;
        }
        const QuantDecimal value = QuantDecimal::fromScaled(c.digits, c.fraction);
        EXPECT_EQ(value, d(c.text));
        EXPECT_EQ(scaled, d(c.text).toString().toStdString());
        // The same coefficient, exponent and digit count as the parse's:
        // a division's result depends on all three.
        EXPECT_EQ(value.exponent(), d(c.text).exponent());
        // A division by 7 usually does not terminate, so it fills all 34 digits and would show a
        // difference in state that equality and printing hide.
        EXPECT_EQ((value / d("7")).toString(), (d(c.text) / d("7")).toString());
    }
}

// Comparison has to be exact, with no rounding of either side to a common scale: 34 nines times
// 10^6110 is just below 10^6144.
TEST(QuantDecimalTest, ComparesExactly)
{
    struct Case {
        const char *a;
        const char *b;
        int sign;
    };
    // Stored coefficients alone would mislead: 100 is kept as 1 with exponent 2, and 1 is below
    // 99. The rows close to 100 and to 0.1 differ only far down in their digits, and the negative
    // ones check that a larger magnitude sorts lower.
    const Case cases[] = {
        {"1", "1.0", 0},
        {"0.1", "0.1000000000000000000000000000000001e0", -1},
        {"-0.5", "0.5", -1},
        {"0", "-0.000001", 1},
        {"0", "0.0", 0},
        {"123.45", "12345e-2", 0},
        {"1e6144", "9999999999999999999999999999999999e6110", 1},
        {"-1e-6144", "-2e-6144", 1},
        {"99", "100", -1},
        {"100", "99.99999999999999999999999999999999", 1},
        {"-100", "-99.99999999999999999999999999999999", -1},
    };
    for (const Case &c : cases) {
        const int got = d(c.a).compareTo(d(c.b));
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(d(c.a) == d(c.b), c.sign == 0) << c.a << " vs " << c.b;
        EXPECT_EQ(d(c.a) < d(c.b), c.sign < 0) << c.a << " vs " << c.b;
        EXPECT_EQ(d(c.a) >= d(c.b), c.sign >= 0) << c.a << " vs " << c.b;
    }
}

struct ArithmeticCase {
    char op;
    QString a;
    QString b;
    QString expected;
};

TEST(QuantDecimalTest, RoundsArithmeticHalfEvenTo34Digits)
{
    // One third is rounded down at 34 digits; two thirds ends in 7 because the next digit, 6,
    // rounds it up. The 34 nines are the largest coefficient, so adding 1 carries into a 35th
    // digit and must come back as 1 with exponent 34.
    const QString thirds = QStringLiteral("0.") + repeat('3', 34);
    const QString twoThirds = QStringLiteral("0.") + repeat('6', 33) + QStringLiteral("7");
    const QString max = repeat('9', 34);
    // At 1e40 the last of 34 digits is worth 1e7. Adding 5e6 is thus a tie and stays on the even
    // 1e40, while 15e6 is one and a half units and goes to two. Subtracting falls below 1e40,
    // where the last digit is worth 1e6: taking off 5e6 is then exact, and taking off 5.5e6 leaves
    // a tie between endings 94 and 95 that goes to 94.
    const ArithmeticCase cases[] = {
        {'+', QStringLiteral("1e34"), QStringLiteral("1"), QStringLiteral("1") + repeat('0', 34)},
        {'+', QStringLiteral("1.1"), QStringLiteral("2.25"), QStringLiteral("3.35")},
        {'+', QStringLiteral("0.1"), QStringLiteral("-0.1"), QStringLiteral("0")},
        {'+', max, QStringLiteral("1"), QStringLiteral("1") + repeat('0', 34)},
        {'+', max, QStringLiteral("0.5"), QStringLiteral("1") + repeat('0', 34)},
        // Ties go to the even neighbour; anything above a tie goes up.
        {'+', QStringLiteral("1") + repeat('0', 33), QStringLiteral("0.5"), QStringLiteral("1") + repeat('0', 33)},
        {'+', QStringLiteral("1") + repeat('0', 32) + QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("1") + repeat('0', 32) + QStringLiteral("2")},
        {'+', QStringLiteral("1") + repeat('0', 33), QStringLiteral("0.5000000000000000000000000000000001"), QStringLiteral("1") + repeat('0', 32) + QStringLiteral("1")},
        // Far-apart exponents: the small operand only decides the rounding.
        {'+', QStringLiteral("1e100"), QStringLiteral("1e-100"), QStringLiteral("1") + repeat('0', 100)},
        {'-', QStringLiteral("1e100"), QStringLiteral("1e-100"), QStringLiteral("1") + repeat('0', 100)},
        {'+', QStringLiteral("1e40"), QStringLiteral("5e6"), QStringLiteral("1") + repeat('0', 40)},
        {'+', QStringLiteral("1e40"), QStringLiteral("5.000001e6"), QStringLiteral("1") + repeat('0', 32) + QStringLiteral("1") + repeat('0', 7)},
        {'+', QStringLiteral("1e40"), QStringLiteral("15e6"), QStringLiteral("1") + repeat('0', 32) + QStringLiteral("2") + repeat('0', 7)},
        {'-', QStringLiteral("1e40"), QStringLiteral("5e6"), repeat('9', 33) + QStringLiteral("5") + repeat('0', 6)},
        {'-', QStringLiteral("1e40"), QStringLiteral("4.999999e6"), repeat('9', 33) + QStringLiteral("5") + repeat('0', 6)},
        {'-', QStringLiteral("1e40"), QStringLiteral("5.5e6"), repeat('9', 33) + QStringLiteral("4") + repeat('0', 6)},
        {'-', QStringLiteral("-5"), QStringLiteral("-5"), QStringLiteral("0")},
        {'*', QStringLiteral("1.5"), QStringLiteral("-2"), QStringLiteral("-3")},
        {'*', max, max, QStringLiteral("9999999999999999999999999999999998") + repeat('0', 34)},
        {'*', QStringLiteral("1e6144"), QStringLiteral("10"), QStringLiteral("error: Decimal calculation range")},
        {'*', QStringLiteral("1e-6144"), QStringLiteral("0.1"), QStringLiteral("error: Decimal calculation range")},
        {'/', QStringLiteral("1"), QStringLiteral("3"), thirds},
        {'/', QStringLiteral("2"), QStringLiteral("3"), twoThirds},
        {'/', QStringLiteral("-2"), QStringLiteral("3"), QStringLiteral("-") + twoThirds},
        {'/', QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("0.125")},
        {'/', QStringLiteral("100"), QStringLiteral("4"), QStringLiteral("25")},
        {'/', max, QStringLiteral("0.1"), max + QStringLiteral("0")},
        {'/', QStringLiteral("0"), QStringLiteral("-7"), QStringLiteral("0")},
        {'/', QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("error: Division by zero")},
        {'/', QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("error: Division by zero")},
        {'/', QStringLiteral("1e-6144"), QStringLiteral("10"), QStringLiteral("error: Decimal calculation range")},
        {'/', QStringLiteral("1e6144"), QStringLiteral("0.1"), QStringLiteral("error: Decimal calculation range")},
    };
    for (const ArithmeticCase &c : cases) {
        const std::string got = outcome([&] {
            const QuantDecimal a = QuantDecimal::parse(c.a);
            const QuantDecimal b = QuantDecimal::parse(c.b);
            switch (c.op) {
            case '+':
                return a + b;
            case '-':
                return a - b;
            case '*':
                return a * b;
            default:
                return a / b;
            }
        });
        EXPECT_EQ(got, c.expected.toStdString()) << c.a.toStdString() << ' ' << c.op << ' ' << c.b.toStdString();
    }
}

// An exact zero is zero whatever exponent its operands had: a coefficient
// of 34 digits at the bottom of the range times zero, or minus itself.
TEST(QuantDecimalTest, ExactZeroResultsNeverFailTheRange)
{
    // 34 digits with exponent -6177 put the leading digit at 10^-6144, the lowest place allowed. A
    // zero result that was range-checked with this exponent would throw.
    const QuantDecimal tiny = d("1234567890123456789012345678901234e-6177");
    EXPECT_EQ(tiny * QuantDecimal::zero, QuantDecimal::zero);
    EXPECT_EQ(tiny - tiny, QuantDecimal::zero);
    EXPECT_EQ(QuantDecimal::zero.align(tiny, QuantRounding::halfEven), QuantDecimal::zero);
    // The sum is exactly two steps and still 34 digits long, so rounding down must return it
    // unchanged, even at this end of the range.
    EXPECT_EQ((tiny + tiny).align(tiny, QuantRounding::floor), tiny + tiny);
}

struct AlignCase {
    const char *value;
    const char *step;
    QuantRounding mode;
    const char *expected;
};

TEST(QuantDecimalTest, AlignsToMultiplesOfTheStep)
{
    using R = QuantRounding;
    // The result is value / step rounded to a whole number of steps: 0.075 / 0.05 is 1.5, which
    // halfUp takes to 2 steps, 0.1; 7 / 2.5 is 2.8, giving 3 steps, 7.5. On a tie halfUp moves
    // away from zero, so -2.5 becomes -3. A step far larger than the value still has an answer,
    // zero or one step. The long value with step 0.7 is refused because its floor multiple needs
    // 35 digits, and a rounded one might not be a multiple.
    const AlignCase cases[] = {
        {"2.5", "1", R::halfEven, "2"},
        {"2.5", "1", R::halfUp, "3"},
        {"2.5", "1", R::floor, "2"},
        {"2.5", "1", R::ceiling, "3"},
        {"-2.5", "1", R::halfEven, "-2"},
        {"-2.5", "1", R::halfUp, "-3"},
        {"-2.5", "1", R::floor, "-3"},
        {"-2.5", "1", R::ceiling, "-2"},
        {"3.5", "1", R::halfEven, "4"},
        {"0.075", "0.05", R::halfUp, "0.1"},
        {"0.123456", "0.01", R::floor, "0.12"},
        {"0.123456", "0.01", R::ceiling, "0.13"},
        {"-0.001", "0.01", R::ceiling, "0"},
        {"-0.001", "0.01", R::floor, "-0.01"},
        {"7", "2.5", R::halfEven, "7.5"},
        {"1e40", "1", R::floor, "1e40"},
        {"123", "1e-40", R::floor, "123"},
        {"0.3", "1e50", R::ceiling, "1e50"},
        {"0.3", "1e50", R::halfUp, "0"},
        {"1e-6000", "1e6000", R::floor, "0"},
        {"-1e-6000", "1e6000", R::floor, "-1e6000"},
        {"1234567890123456789012345678901234", "0.7", R::floor, "error: Decimal calculation range"},
        {"1", "0", R::floor, "error: Positive step required"},
        {"1", "-1", R::floor, "error: Positive step required"},
    };
    for (const AlignCase &c : cases) {
        // A value is passed through d() and printed, because results print in plain digits and
        // 1e50 would not match as written.
        const std::string expected = QString::fromLatin1(c.expected).startsWith(QLatin1String("error"))
                                         ? std::string(c.expected)
                                         : d(c.expected).toString().toStdString();
        EXPECT_EQ(outcome([&] { return d(c.value).align(d(c.step), c.mode); }), expected)
            << c.value << " to " << c.step << ' ' << toString(c.mode).toStdString();
    }
}

// 0.3 is exactly three times 0.1 here, unlike in binary floating point. Scales as far apart as
// 1e6144 and 1e-6144 must give an answer too, though the quotient has 12289 digits.
TEST(QuantDecimalTest, TellsMultiplesOfTheStep)
{
    EXPECT_TRUE(d("0.3").multipleOf(d("0.1")));
    EXPECT_TRUE(d("-0.3").multipleOf(d("0.1")));
    EXPECT_FALSE(d("0.35").multipleOf(d("0.1")));
    EXPECT_TRUE(d("0").multipleOf(d("0.7")));
    EXPECT_TRUE(d("1e6144").multipleOf(d("1e-6144")));
    EXPECT_FALSE(d("1e-6144").multipleOf(d("1e6144")));
    // Not a multiple, and its floor multiple would not fit 34 digits:
    // still an answer, not a failure.
    EXPECT_FALSE(d("1234567890123456789012345678901234").multipleOf(d("0.7")));
    EXPECT_EQ(outcome([&] { return d(d("1").multipleOf(d("0")) ? "1" : "0"); }),
              "error: Positive step required");
}

TEST(QuantDecimalTest, NamesRoundingModes)
{
    EXPECT_EQ(toString(QuantRounding::floor), QStringLiteral("QuantRounding.floor"));
    EXPECT_EQ(toString(QuantRounding::ceiling), QStringLiteral("QuantRounding.ceiling"));
    EXPECT_EQ(toString(QuantRounding::halfUp), QStringLiteral("QuantRounding.halfUp"));
    EXPECT_EQ(toString(QuantRounding::halfEven), QStringLiteral("QuantRounding.halfEven"));
}

} // namespace
} // namespace tavrin
