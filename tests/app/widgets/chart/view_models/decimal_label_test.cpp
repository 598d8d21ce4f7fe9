/*
 * Takes number labels such as "$1,234.50" apart into exact integer units, a count of decimals, the
 * text on either side and the marks of their form, then writes other values back in that form.
 * Texts that are not one well-formed number give no label. The last test compares forms, which
 * decides whether the units of two labels can be counted against each other.
 */
#include "app/widgets/chart/view_models/decimal_label.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The value is units divided by ten to the power of scale: "-0.5 USD" is -5 at scale 1. The minus
// belongs to the units, not to the prefix.
struct ParseCase {
    const char *text;
    const char *units;
    int scale;
    const char *prefix;
    const char *suffix;
    bool grouped;
    bool explicitPlus;
};

class DecimalLabelParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalLabelParse, TakesTheNumberApart)
{
    const ParseCase &c = GetParam();
    const auto label = DecimalLabel::parse(QString::fromUtf8(c.text));
    ASSERT_TRUE(label) << c.text;
    // The expected units are built from text because the longest case has 29 digits, too many for
    // a built-in 64-bit integer.
    EXPECT_EQ(label->units, mpz_class(c.units));
    EXPECT_EQ(label->scale, c.scale);
    EXPECT_EQ(label->prefix, QString::fromUtf8(c.prefix));
    EXPECT_EQ(label->suffix, QString::fromUtf8(c.suffix));
    EXPECT_EQ(label->grouped, c.grouped);
    EXPECT_EQ(label->explicitPlus, c.explicitPlus);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalLabelParse,
    ::testing::Values(ParseCase{"$1,234.50", "123450", 2, "$", "", true, false},
                      ParseCase{"+3.20%", "320", 2, "", "%", false, true},
                      ParseCase{"-0.5 USD", "-5", 1, "", " USD", false, false},
                      ParseCase{"12", "12", 0, "", "", false, false},
                      ParseCase{"-0.00", "0", 2, "", "", false, false},
                      // Beyond 64 bits: counted exactly.
                      ParseCase{"98,765,432,109,876,543,210.123456789", "98765432109876543210123456789", 9, "", "",
                                true, false},
                      ParseCase{"≈ 7.0 万", "70", 1, "≈ ", " 万", false, false}));

TEST(DecimalLabel, GivesNothingForTextsThatAreNoSingleNumber)
{
    // Commas must part groups of exactly three digits, which rules out 1,23 as well as 1,2345. A
    // second point or sign, or a letter between digits, is refused too.
    const QString texts[] = {QStringLiteral("1.2.3"), QStringLiteral("--5"),  QStringLiteral("N/A"),
                             QStringLiteral(""),      QStringLiteral("1,23"), QStringLiteral("12a3"),
                             QStringLiteral("+-1"),   QStringLiteral("1,2345"), QString(129, QLatin1Char('1'))};
    for (const QString &text : texts)
        EXPECT_FALSE(DecimalLabel::parse(text)) << text.toStdString();
    // The length limit is inclusive: 128 digits still parse, 129 do not.
    EXPECT_TRUE(DecimalLabel::parse(QString(128, QLatin1Char('1'))));
}

TEST(DecimalLabel, FormatsAnyValueInItsForm)
{
    struct Case {
        const char *form;
        const char *value;
        const char *text;
    };
    // Values are units of the form's scale, so 99 in a form with two decimals is padded to 0.99.
    // The minus goes behind the prefix, zero keeps an explicit plus, and commas appear only from
    // four whole digits on.
    const Case cases[] = {
        {"$1,234.50", "99", "$0.99"},
        {"$1,234.50", "-123456", "$-1,234.56"},
        {"$1,234.50", "0", "$0.00"},
        {"$1,234.50", "123456789", "$1,234,567.89"},
        {"1234.50", "123456789", "1234567.89"},
        {"+3.20%", "0", "+0.00%"},
        {"+3.20%", "-7", "-0.07%"},
        {"12", "-1000", "-1000"},
        {"1,000", "999", "999"},
        {"1,000", "1000000", "1,000,000"},
        {"0.001", "5", "0.005"},
    };
    for (const Case &c : cases) {
        const auto label = DecimalLabel::parse(QString::fromUtf8(c.form));
        ASSERT_TRUE(label) << c.form;
        EXPECT_EQ(label->format(mpz_class(c.value)), QString::fromUtf8(c.text)) << c.form << " " << c.value;
    }
}

TEST(DecimalLabel, CompatibleFormsShareDecimalsPrefixAndSuffix)
{
    // Dereferences without a check, so pass only texts that parse.
    const auto label = [](const char *text) { return *DecimalLabel::parse(QString::fromUtf8(text)); };
    EXPECT_TRUE(label("1,234.50").compatible(label("+9.99")));
    EXPECT_TRUE(label("$1.00").compatible(label("$-2.00")));
    // 12.5% is 125 units and 12.50% is 1250: the same value at different scales, so their units
    // must not be compared.
    EXPECT_FALSE(label("12.5%").compatible(label("12.50%")));
    EXPECT_FALSE(label("$1.00").compatible(label("1.00")));
    EXPECT_FALSE(label("1.00%").compatible(label("1.00")));
}

} // namespace
} // namespace tavrin
