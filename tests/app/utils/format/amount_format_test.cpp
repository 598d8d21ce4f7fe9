/*
 * Fixes the exact text or number that the money and price helpers give for chosen inputs. Nearly
 * every test walks a table, parses the input and compares the result, with SCOPED_TRACE naming the
 * row that failed. The helpers drop digits in different ways: some cut toward zero, some round
 * half away from zero, one rounds the binary double. The rows therefore gather around ties, values
 * that shrink to zero and the borders between units, where swapping one rule for another would
 * show.
 */
#include "app/utils/format/amount_format.h"
#include "app/utils/format/financial_money.h"
#include "app/utils/format/num_util.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

// Reads the value from text rather than from a double, so a tie such as 1234567.005 reaches the
// code under test exactly.
Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

struct DecimalCase {
    const char *input;
    const char *expected;
};

TEST(AmountFormatTest, FormatAmountCutsToTwoGroupedDecimals)
{
    // Digits are cut toward zero: -1.239 gives -1.23. When the cut leaves nothing, as with -0.009,
    // the minus sign goes too.
    const DecimalCase cases[] = {
        {"1234.567", "1,234.56"}, {"-1234.567", "-1,234.56"}, {"0.009", "0.00"},     {"-0.009", "0.00"},
        {"1234567.5", "1,234,567.50"}, {"0.999", "0.99"}, {"-1.239", "-1.23"}, {"999", "999.00"},
        {"100000", "100,000.00"}, {"0", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(formatAmount(dec(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(AmountFormatTest, TransferCurrencyTestsTheSignBeforeTheCut)
{
    // The sign comes from the uncut value, so -0.001 keeps its minus in front of $0.00, unlike in
    // formatAmount.
    const DecimalCase cases[] = {
        {"-0.009", "-$0.00"}, {"0.009", "$0.00"}, {"-0.001", "-$0.00"}, {"0", "$0.00"}, {"-1234.567", "-$1,234.56"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(formatTransferCurrency(dec(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(AmountFormatTest, FinancialMoneyRoundsHalfAwayFromZero)
{
    // With isSigned a positive value gets a plus, judged before rounding: 0.001 becomes +0.00,
    // while an exact zero has no sign. Without it, -0.004 rounds to a plain 0.00.
    const struct {
        const char *input;
        bool isSigned;
        const char *expected;
    } cases[] = {
        {"1234567.005", false, "1,234,567.01"}, {"-1234567.005", false, "-1,234,567.01"},
        {"5", true, "+5.00"},                   {"-1234.5", true, "-1,234.50"},
        {"0", true, "0.00"},                    {"0.999", false, "1.00"},
        {"2.345", false, "2.35"},               {"2.344", false, "2.34"},
        {"-0.004", false, "0.00"},              {"0.001", true, "+0.00"},
        {"999999.995", false, "1,000,000.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(formatFinancialMoney(dec(c.input), c.isSigned), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(formatFinancialMoney(std::nullopt), QStringLiteral("\u2014"));
}

TEST(AmountFormatTest, AmountConversionChoosesTheUnitBeforeRounding)
{
    // 999.999 lies below 1,000, so it gets no unit and then rounds to 1000.00, not to 1.00K. In
    // the same way 999999999 stays in millions as 1000.00M. Negative values get no unit: -5000
    // stays -5000.00.
    const DecimalCase cases[] = {
        {"1000", "1.00K"},         {"999.999", "1000.00"},     {"1234567", "1.23M"},   {"1000000", "1.00M"},
        {"2500000000", "2.50B"},   {"1000000000", "1.00B"},    {"999999999", "1000.00M"},
        {"-5000", "-5000.00"},     {"1005", "1.01K"},          {"0.005", "0.01"},     {"-0.005", "-0.01"},
        {"12345678901234", "12345.68B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(amountConversionDecimal(dec(c.input)), QString::fromUtf8(c.expected));
        // The text version must agree with the decimal one on every row.
        EXPECT_EQ(amountConversion(QString::fromLatin1(c.input)), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(amountConversion(u"1.5e3"), QStringLiteral("1.50K"));
    // Text that is not a plain number is refused, not read as zero; that includes group separators
    // and leading blanks.
    for (const char *bad : {"", "abc", "1,000", " 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(amountConversion(QString::fromLatin1(bad)), FormatException);
    }
}

TEST(AmountFormatTest, DecimalShortGoesThroughBinaryDoubles)
{
    // The sign is dropped, so -1500 shows as 1.5K+. The unit is picked before rounding: 999950 is
    // 999.95 thousands and shows as 1000.0K+, not as 1.0M+.
    const DecimalCase cases[] = {
        {"1234", "1.2K+"},    {"1250", "1.3K+"},    {"-1500", "1.5K+"},     {"2000000", "2.0M+"},
        {"999.5", "1000"},    {"0.4", "0"},         {"999950", "1000.0K+"}, {"0.5", "1"},
        {"-0", "0"},          {"3000000000", "3.0B+"}, {"1050", "1.1K+"},   {"1150", "1.1K+"},
    };
    // 1.05 and 1.15 are not exact in binary: 1.05 lies above the tie, 1.15
    // below it, so the exact binary value decides.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(formatDecimalShort(dec(c.input)), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(formatDecimalShort(std::nullopt), QStringLiteral("0"));
}

TEST(AmountFormatTest, FormatPriceKeepsSixDigitsWithoutRounding)
{
    // A leading zero counts as one of the six digits, so 0.1 is padded to 0.10000. A longer whole
    // part is kept in full with its point: 1234567.5 gives "1234567.".
    const DecimalCase cases[] = {
        {"0.1", "0.10000"},       {"1.23456789", "1.23456"}, {"12345.6789", "12345.6"}, {"0.000012345", "0.00001"},
        {"12", "12.0000"},        {"123456.78", "123456."},  {"123456", "123456."},     {"0.0000009", "0.00000"},
        {"1234567.5", "1234567."}, {"9.99999999", "9.99999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(formatPrice(QString::fromLatin1(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(AmountFormatTest, CompactLengthCountsSignificantFractionDigits)
{
    // Trailing zeros do not count but zeros before the last significant digit do: 0.000010 has
    // five places.
    const struct {
        const char *input;
        int expected;
    } cases[] = {{"1.2300", 2}, {"0.50", 1}, {"3.0", 0}, {"100", 0}, {"", 0}, {"0", 0}, {"0.000010", 5}, {"12.", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(getCompactLength(QString::fromLatin1(c.input)), c.expected);
    }
}

TEST(AmountFormatTest, MinUnitIsTenTimesTheLastPlace)
{
    // Trailing zeros are ignored before the last place is found: 1.50 counts as 1.5, whose last
    // place 0.1 gives 1, and 2.000 counts as 2 and gives 10.
    const DecimalCase cases[] = {
        {"12", "10"}, {"1.5", "1"}, {"1.50", "1"}, {"0.25", "0.1"}, {"0.001", "0.01"}, {"2.000", "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(minUnit(dec(c.input)), dec(c.expected));
    }
}

TEST(AmountFormatTest, DivDecStrIsExactOrCutAtTenDecimals)
{
    // A zero divisor gives 0 instead of an error. The cut goes toward zero, so 2 / -3 ends in 6
    // and not in 7.
    const struct {
        const char *dividend;
        const char *divisor;
        const char *expected;
    } cases[] = {
        {"10", "3", "3.3333333333"},  {"1", "8", "0.125"},  {"5", "0", "0"},
        {"-10", "3", "-3.3333333333"}, {"2", "-3", "-0.6666666666"},
        // A quotient that terminates is exact, even beyond ten places.
        {"1", "2048", "0.00048828125"}, {"0.1", "0.03", "3.3333333333"}, {"1000", "20.2", "49.5049504950"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.dividend) + " / " + c.divisor);
        EXPECT_EQ(divDecStr(QString::fromLatin1(c.dividend), QString::fromLatin1(c.divisor)), dec(c.expected));
    }
    EXPECT_THROW(divDecStr(u"", u"1"), FormatException);
    EXPECT_THROW(divDecStr(u"1", u"x"), FormatException);
}

TEST(AmountFormatTest, NoneValuesShowTwoDashesForNonPositiveValues)
{
    EXPECT_EQ(noneValue(dec("1.50")), QStringLiteral("1.5"));
    EXPECT_EQ(noneValue(dec("100")), QStringLiteral("100"));
    EXPECT_EQ(noneValue(dec("0")), QStringLiteral("--"));
    EXPECT_EQ(noneValue(dec("-3")), QStringLiteral("--"));
    EXPECT_EQ(noneValueFormDouble(100.0), QStringLiteral("100.0"));
    EXPECT_EQ(noneValueFormDouble(0.5), QStringLiteral("0.5"));
    // The text has as many digits as it takes to read back the same double, so the binary error of
    // the sum stays visible.
    EXPECT_EQ(noneValueFormDouble(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(noneValueFormDouble(0.0), QStringLiteral("--"));
    EXPECT_EQ(noneValueFormDouble(-1.0), QStringLiteral("--"));
    // NaN is neither above nor below zero, so a test for values of zero or less would not catch
    // it.
    EXPECT_EQ(noneValueFormDouble(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("--"));
}

TEST(AmountFormatTest, HidePhoneNumberMasksTheMiddle)
{
    // The mask is four stars however much it hides: abcdefghijk keeps four characters in front and
    // two behind, so five vanish. Up to four characters nothing shows through, and empty input has
    // no masked form.
    const struct {
        const char *input;
        std::optional<const char *> expected;
    } cases[] = {
        {"", std::nullopt},       {"a", "****"},         {"abcd", "****"},        {"abcde", "a****"},
        {"abcdef", "ab****"},     {"abcdefg", "ab****"}, {"abcdefgh", "abc****"}, {"abcdefghijk", "abcd****jk"},
        {"13812345678", "1381****78"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const auto masked = hidePhoneNumber(QString::fromLatin1(c.input));
        // Ends the test on a mismatch, because the comparison below reads c.expected after
        // checking masked alone.
        ASSERT_EQ(masked.has_value(), c.expected.has_value());
        if (masked) {
            EXPECT_EQ(*masked, QString::fromLatin1(*c.expected));
        }
    }
}

} // namespace
} // namespace tavrin
