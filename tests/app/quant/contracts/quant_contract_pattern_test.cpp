#include "app/quant/contracts/quant_contract_pattern.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace tavrin {
namespace {

// What the contract asks of a pattern, through the regular expression
// engine itself.
bool engineAnswer(const QRegularExpression &pattern, const QString &text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedEnd() == text.size();
}

const char *const kPatterns[] = {
    // the shipped ones
    "^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$", "^[0-9a-f]{64}$", "^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$",
    "^(0|[1-9][0-9]*)(\\.[0-9]+)?$", "^[A-Z][A-Z0-9]{1,11}$", "^[A-Z][A-Z_]*$", "^run:[0-9]+:[0-9]+$",
    // priorities of alternatives and repeats, anchors anywhere
    "a|ab", "ab|a", "^(a|ab)$", "(a|ab)(c|bcd)", "a*ab", "(?:ab)+", "x{2,3}y?", "x{2}", "x{2,}", "^$", "", "a$b",
    "(a|)b", "[-a]+", "[a-]+", "\\.+\\-", "a^b", "(^a|b)+",
    // repeats of one character or class that must give characters back
    "^[ab]*b[ab]{2}$", "a{2,4}a{2}", "^x*x*y$", "^[0-9a-z]{0,3}[a-z]+$", "(a{0,2}b)+c", "^a{0}b?$",
};

TEST(QuantContractPatternTest, CompilesThePlainPatternsOfTheContracts)
{
    for (const char *pattern : kPatterns)
        EXPECT_TRUE(QuantContractPattern(QString::fromLatin1(pattern)).isCompiled()) << pattern;
    // Outside the plain subset: the engine decides, with the same answers.
    for (const char *pattern : {"\\d+", "[^a]+", "a.*", "a*?", "a++", "(?=a)a", "(a*)*", "[[:alpha:]]", "a{,2}",
                                "caf\u00e9", "(a", "a{3,2}", "[]a]", "\\w"})
        EXPECT_FALSE(QuantContractPattern(QString::fromUtf8(pattern)).isCompiled()) << pattern;
    EXPECT_FALSE(QuantContractPattern(QStringLiteral("(a")).isValid());
}

// Texts of the pattern's alphabet and its borders, drawn with a fixed
// seed, give the engine's answer for every pattern (compiled or not).
TEST(QuantContractPatternTest, AgreesWithTheExpressionEngine)
{
    const QString alphabet = QStringLiteral("ab0159xyAZ_:/.-c\nrun:\u00e9");
    std::mt19937 rng(34);
    std::vector<QString> texts = {QString(), QStringLiteral("ab"), QStringLiteral("ab\n"), QStringLiteral("abc"),
                                  QStringLiteral("abcd"), QStringLiteral("aab"), QStringLiteral("0"),
                                  QStringLiteral("-0.5"), QStringLiteral("01"), QStringLiteral("1."),
                                  QStringLiteral("run:1:2"), QStringLiteral("BTC/USDT"), QString(128, u'a'),
                                  QString(129, u'a'), QStringLiteral("xx"), QStringLiteral("xxxy"),
                                  QStringLiteral("xxxx"), QStringLiteral("A_B"), QString(QChar(0xD800))};
    texts.push_back(QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = int(rng() % 12);
        for (int k = 0; k < length; ++k)
            text += alphabet[qsizetype(rng() % std::uint32_t(alphabet.size()))];
        texts.push_back(text);
    }
    std::vector<const char *> patterns(std::begin(kPatterns), std::end(kPatterns));
    for (const char *other : {"\\d+", "[^a]+", "a.*", "a*?b"})
        patterns.push_back(other);
    for (const char *source : patterns) {
        const QString pattern = QString::fromLatin1(source);
        const QuantContractPattern compiled(pattern);
        const QRegularExpression engine(pattern);
        for (const QString &text : texts)
            ASSERT_EQ(compiled.matchesWhole(text), engineAnswer(engine, text))
                << source << " on \"" << text.toStdString() << '"';
    }
}

} // namespace
} // namespace tavrin
