/*
 * Tests the decimal arithmetic of the contracts by setting a quick reading against a slower
 * reference. Fixed cases pin down comparison and difference by value; drawn texts then go through
 * compare and differenceEquals and their Wide counterparts, with outcome turning results and
 * format errors into comparable text. The last test holds readPlain against QRegularExpression
 * followed by inDecimal128Domain. Fixed seeds make the drawn texts the same in each run.
 */
#include "app/quant/contracts/quant_contract_decimal.h"

#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tavrin {
namespace {

std::string outcome(const std::function<int()> &f)
{
    try {
        const int value = f();
        // Comparisons promise a sign and no size, so 5 becomes 1 - 0 = 1 and -3 becomes 0 - 1 =
        // -1. A bool passed as int gives 1 or 0.
        return std::to_string((value > 0) - (value < 0));
    } catch (const FormatException &e) {
        return "format: " + e.message().toStdString();
    }
}

TEST(QuantContractDecimalTest, ComparesScaledTexts)
{
    const struct {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"10.50", "10.5", 0}, {"0", "-0", 0}, {"+1", "1", 0}, {".5", "0.5", 0}, {"1.2.3", "123", 0},
        {"-1", "0", -1}, {"0.001", "0", 1}, {"99999999999999999999999999999999999.9", "100000000000000000000000000000000000", -1},
        {"123456789012345678901234567890123456789", "123456789012345678901234567890123456788", 1},
        {"0.000000000000000000000000000000000000001", "0", 1},
    };
    // The bad text stands first in one call and second in the other, so both operands have to be
    // checked.
    EXPECT_THROW(QuantContractDecimal::compare(u"1e0", u"1"), FormatException);
    EXPECT_THROW(QuantContractDecimal::compare(u"1", u"-"), FormatException);
    for (const auto &c : cases) {
        const int sign = QuantContractDecimal::compare(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ((sign > 0) - (sign < 0), c.sign) << c.a << " vs " << c.b;
    }
    // The difference is compared by value across scales: 10.5 - 0.50 is 10, whatever the number of
    // decimals written.
    EXPECT_TRUE(QuantContractDecimal::differenceEquals(u"10.5", u"0.50", u"10"));
    EXPECT_FALSE(QuantContractDecimal::differenceEquals(u"10.5", u"0.50", u"10.01"));
}

// The 128-bit scan and the arbitrary-size reading agree on every text:
// signs, points, leading zeros, invalid characters, and digit counts on
// both sides of what 128 bits hold after scaling.
TEST(QuantContractDecimalTest, ScannedTextsAgreeWithArbitrarySizeIntegers)
{
    std::mt19937_64 rng(34);
    // The character 0 fills four of the twenty places, which makes leading zeros frequent.
    const QString alphabet = QStringLiteral("0000123456789...--+x");
    std::vector<QString> texts;
    for (int i = 0; i < 4000; ++i) {
        QString text;
        // Every fourth text has up to 45 characters and the rest up to 12, so both long and short
        // operands occur.
        const int length = 1 + int(rng() % (i % 4 == 0 ? 45 : 12));
        for (int k = 0; k < length; ++k)
            text += (k == 0 || rng() % 8 == 0) ? alphabet[qsizetype(rng() % std::uint64_t(alphabet.size()))]
                                                : QChar(u'0' + int(rng() % 10));
        texts.push_back(text);
    }
    // The first entry is 2^127 - 1, the largest signed 128-bit integer; the others are runs of
    // nines with and without a scale.
    for (const char *edge : {"170141183460469231731687303715884105727", "999999999999999999999999999999999999",
                             "0.999999999999999999999999999999999999", "9999999999999999999999999999999999999",
                             "-999999999999999999999999999999999999.9"})
        texts.push_back(QString::fromLatin1(edge));
    // The steps 7 and 13 share no factor with the 4005 texts, so each text serves once as b and
    // once as c. For i = 1 the partners are texts 10 and 18.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString &a = texts[i];
        const QString &b = texts[(i * 7 + 3) % texts.size()];
        const QString &c = texts[(i * 13 + 5) % texts.size()];
        ASSERT_EQ(outcome([&] { return QuantContractDecimal::compare(a, b); }),
                  outcome([&] { return QuantContractDecimal::compareWide(a, b); }))
            << a.toStdString() << " vs " << b.toStdString();
        ASSERT_EQ(outcome([&] { return int(QuantContractDecimal::differenceEquals(a, b, c)); }),
                  outcome([&] { return int(QuantContractDecimal::differenceEqualsWide(a, b, c)); }))
            << a.toStdString() << " - " << b.toStdString() << " = " << c.toStdString();
    }
}

// The one-pass reading of the contract's decimal patterns gives what the
// expression engine and then the domain rule give, for both patterns:
// drawn texts, digit counts around 34 and exponents around 6144.
TEST(QuantContractDecimalTest, PlainReadingAgreesWithThePatternAndTheDomainRule)
{
    using Plain = QuantContractDecimal::PlainText;
    std::mt19937_64 rng(3434);
    const QString alphabet = QStringLiteral("00123456789..-- \n+xe");
    std::vector<QString> texts = {QString(), QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("-0"),
                                  QStringLiteral("00"), QStringLiteral("0.0"), QStringLiteral("1."),
                                  QStringLiteral(".5"), QStringLiteral("-.5"), QStringLiteral("12\n"),
                                  QStringLiteral("0.0050"), QStringLiteral("--1")};
    for (int i = 0; i < 4000; ++i) {
        QString text;
        const int length = 1 + int(rng() % 10);
        for (int k = 0; k < length; ++k)
            text += rng() % 3 == 0 ? alphabet[qsizetype(rng() % std::uint64_t(alphabet.size()))]
                                   : QChar(u'0' + int(rng() % 10));
        texts.push_back(text);
    }
    for (const int digits : {33, 34, 35}) {
        const QString run(digits, u'7');
        texts.insert(texts.end(), {run, QStringLiteral("-") + run, QStringLiteral("0.") + run,
                                   run.left(1) + u'.' + run.mid(1), QStringLiteral("0.000") + run});
    }
    // With 6143 zeros the three texts are 10^-6144, a zero with 6143 decimals and 10^6143.
    for (const int zeros : {6141, 6142, 6143, 6144, 6145}) {
        texts.push_back(QStringLiteral("0.") + QString(zeros, u'0') + u'1');
        texts.push_back(QStringLiteral("0.") + QString(zeros, u'0'));
        texts.push_back(QStringLiteral("1") + QString(zeros, u'0'));
    }
    for (const bool minus : {true, false}) {
        const QRegularExpression pattern(minus ? QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$")
                                               : QStringLiteral("^(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
        for (const QString &text : texts) {
            const QRegularExpressionMatch match = pattern.match(text);
            // In this engine $ also matches before a final newline, so "12\n" has a match that
            // ends at 2 while the text has 3 characters. Comparing the end with the size turns
            // that into NoMatch.
            const bool matches = match.hasMatch() && match.capturedStart() == 0 && match.capturedEnd() == text.size();
            // The domain rule is asked only about texts that match as a whole.
            const Plain expected = !matches ? Plain::NoMatch
                                   : QuantContractDecimal::inDecimal128Domain(text) ? Plain::Valid
                                                                                     : Plain::OutOfDomain;
            // The text is cut to 60 characters, since some have more than 6000.
            ASSERT_EQ(int(QuantContractDecimal::readPlain(text, minus)), int(expected))
                << minus << " \"" << text.left(60).toStdString() << '"';
        }
    }
}

} // namespace
} // namespace tavrin
