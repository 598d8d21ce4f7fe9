/*
 * Checks how JSON numbers are written, recognised, scanned and converted. A JsonNumber keeps its
 * text, so the tests look at the spelling as well as the value. Doubles must survive the way to
 * text and back, and the scanner must stop exactly where a number ends. Conversions are tried at
 * the edges of the integer and double ranges.
 */
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_double_text.h"
#include "app/utils/json/json_number_syntax.h"
#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tavrin {
namespace {

TEST(JsonNumber, FromDoubleGivesTheShortestRoundTripText)
{
    // Plain notation runs from 0.000001 up to below 1e21; outside that the text has an exponent,
    // as in 1e-7 and 1e+21. A whole value keeps its ".0", which is why none of these counts as an
    // integer.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {1.0, "1.0"},
        {0.1, "0.1"},
        {-1.5, "-1.5"},
        {100, "100.0"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000.0"},
        {123456789012345680000.0, "123456789012345680000.0"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const auto &c : cases) {
        const JsonNumber number = JsonNumber::fromDouble(c.value);
        EXPECT_EQ(number.text().toStdString(), c.text);
        EXPECT_FALSE(number.isInteger()) << c.text;
        // Compared separately because -0.0 == 0.0, so the equality check below would miss a lost
        // sign.
        EXPECT_EQ(std::signbit(number.toDouble()), std::signbit(c.value)) << c.text;
        EXPECT_EQ(number.toDouble(), c.value) << c.text;
        char written[jsonDoubleTextCapacity];
        // The writer returns the number of characters written, and the string is built from that
        // count without relying on a terminator.
        EXPECT_EQ(std::string(written, size_t(writeJsonDouble(c.value, written))), c.text);
    }
    // JSON has no way to write these values, so they are refused.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_THROW(JsonNumber::fromDouble(bad), ArgumentError);
}

TEST(JsonNumber, FromTextFollowsTheJsonGrammar)
{
    for (const char *valid : {"0", "-0", "7", "-12", "1.5", "1.50", "1e3", "1E-3", "-0.0e+5", "123456789012345678901234567890"}) {
        const std::optional<JsonNumber> number = JsonNumber::fromText(QByteArrayView(valid));
        ASSERT_TRUE(number.has_value()) << valid;
        // The text is kept as given: 1.50 keeps its zero and 1E-3 its capital letter.
        EXPECT_EQ(number->latin1Text(), valid);
        EXPECT_EQ(JsonNumber::fromText(QString::fromLatin1(valid)), number);
    }
    for (const char *invalid : {"", "+1", "01", "-01", "1.", ".5", "1e", "1e+", "-", " 1", "1 ", "0x10", "1,5", "NaN", "Infinity"})
        EXPECT_FALSE(JsonNumber::fromText(QByteArrayView(invalid)).has_value()) << invalid;
    EXPECT_FALSE(JsonNumber::fromText(QStringView(u"١")).has_value()); // not an ASCII digit
}

// Digits are read several at a time: a run of any length ends at the first
// byte that is not a digit, whatever that byte is and wherever it falls.
TEST(JsonNumber, DigitRunsEndAtTheFirstOtherByte)
{
    for (int digits = 1; digits <= 20; ++digits) {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            // Digits, a point and an exponent letter can continue the number, so they are no end
            // of the run.
            if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E')
                continue;
            std::string text;
            for (int i = 0; i < digits; ++i)
                text += char('1' + i % 9);
            text += c;
            // More digits after the odd byte: a scanner that read past it would report a stop that
            // is too far along.
            text += "23456789";
            const JsonNumberSyntax syntax = JsonNumberSyntax::scan(text.data(), text.data() + text.size());
            ASSERT_EQ(syntax.fault, JsonNumberSyntax::Fault::None) << digits << " " << byte;
            EXPECT_EQ(syntax.stop - text.data(), digits) << digits << " " << byte;
            // The same run at the very end of the input.
            const JsonNumberSyntax whole = JsonNumberSyntax::scan(text.data(), text.data() + digits);
            EXPECT_EQ(whole.stop - text.data(), digits) << digits;
        }
    }
    const std::string fraction = "0.1234567890123456789/";
    // Two characters for "0." and 19 digits make 21, so the stop is at the slash.
    EXPECT_EQ(JsonNumberSyntax::scan(fraction.data(), fraction.data() + fraction.size()).stop - fraction.data(), 21);
}

TEST(JsonNumber, ConvertsToIntegersAndDoubles)
{
    const auto number = [](const char *text) { return *JsonNumber::fromText(QByteArrayView(text)); };
    EXPECT_EQ(number("9223372036854775807").toInt64(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(number("-9223372036854775808").toInt64(), std::numeric_limits<qint64>::min());
    // One above the largest value gives no result instead of wrapping around.
    EXPECT_EQ(number("9223372036854775808").toInt64(), std::nullopt);
    EXPECT_EQ(number("-0").toInt64(), 0);
    // Whole in value but not written as an integer, so there is no conversion; 1e2 is treated the
    // same way.
    EXPECT_EQ(number("1.0").toInt64(), std::nullopt);
    EXPECT_EQ(number("1e2").toInt64(), std::nullopt);
    EXPECT_EQ(number("-0").text(), QStringLiteral("-0"));
    EXPECT_EQ(number("42"), JsonNumber::fromInteger(42));

    EXPECT_EQ(number("0.1").toDouble(), 0.1);
    EXPECT_EQ(number("-12").toDouble(), -12.0);
    // Too large becomes infinity and too small becomes zero, both with the sign kept, and neither
    // is an error.
    EXPECT_EQ(number("1e400").toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(number("-123.4e400").toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(number("1e-400").toDouble(), 0.0);
    EXPECT_TRUE(std::signbit(number("-0.001e-400").toDouble()));
    EXPECT_EQ(number("12345678901234567890123").toDouble(), 12345678901234567890123.0);
}

} // namespace
} // namespace tavrin
