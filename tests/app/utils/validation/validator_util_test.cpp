/*
 * Form rules are run over tables of input texts, and each answer is compared with an error text or
 * with nothing, which means accepted. Small helpers turn null pointers into absent values, so a
 * table row can tell a missing text from an empty one. Most answers are bare message keys; the
 * amount rule also fills its limits into a translated sentence, for which the fixture holds the
 * templates.
 */
#include "app/utils/validation/validator_util.h"

#include "app/utils/format/key_text_test_translator.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Answer = ValidatorUtil::Answer;

// GoogleTest builds the fixture anew for each test, so the translator exists before the test body
// runs and goes away after it.
class ValidatorUtilTest : public ::testing::Test {
protected:
    const ValidatorUtil &rules = ValidatorUtil::instance();
    // Keys translate to themselves except the three with parameters.
    const test::KeyTextTestTranslator translator{{
        {QStringLiteral("errorTip_amountBetween"), QStringLiteral("between @min and @max")},
        {QStringLiteral("errorTip_min"), QStringLiteral("at least @min")},
        {QStringLiteral("errorTip_max"), QStringLiteral("at most @max")},
    }};
};

// Null becomes an absent value, while "" stays a present, empty text.
std::optional<QString> text(const char *value)
{
    return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
}

// Null stands for "no error". The text need not be a key: the amount test passes whole sentences
// through here.
Answer key(const char *k)
{
    return k ? Answer(QString::fromLatin1(k)) : std::nullopt;
}

// Length is judged before format: the 17 characters of "Abc!1234567890123" get the length error
// despite the "!". Sixteen characters pass and seventeen do not. Outer blanks are tolerated, and
// an accepted text needs an upper-case letter, a lower-case letter and a digit, all ASCII.
TEST_F(ValidatorUtilTest, Password)
{
    const struct {
        const char *value;
        const char *expected;
    } cases[] = {
        {"Abcdef12", nullptr},
        {"  Abcdef12  ", nullptr},
        {"abcdef12", "errorTip_passwordFormat"},
        {"ABCDEF12", "errorTip_passwordFormat"},
        {"Abcdefgh", "errorTip_passwordFormat"},
        {"Abcdef1!", "errorTip_passwordFormat"},
        {"Abcdef1\u00e9", "errorTip_passwordFormat"},
        {"Abcdef1\u0661", "errorTip_passwordFormat"}, // an Arabic-Indic digit is no \d
        {"Abcdefgh12345678", nullptr},
        {"Abcdefgh123456789", "errorTip_passwordLength"},
        {"Abc!1234567890123", "errorTip_passwordLength"},
        {"Abc12", "errorTip_passwordLength"},
        {"", "errorTip_passwordLength"},
        {nullptr, "errorTip_passwordLength"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        EXPECT_EQ(rules.passwordValidator(text(c.value)), key(c.expected));
    }
}

// The last label takes two to six letters: "io" and "abcdef" pass, "c" and "abcdefg" do not.
// Nothing is trimmed here, unlike in the password rule, and a final newline is refused, which a
// pattern ending in a plain "$" could let through.
TEST_F(ValidatorUtilTest, Email)
{
    const struct {
        const char *value;
        const char *expected;
    } cases[] = {
        {"a.b-c_d@mail.example.com", nullptr},
        {"user@host.io", nullptr},
        {"user@host.abcdef", nullptr},
        {"user@host.c", "errorTip_emailFormat"},
        {"user@host.abcdefg", "errorTip_emailFormat"},
        {"us er@host.com", "errorTip_emailFormat"},
        {"user@host.com\n", "errorTip_emailFormat"},
        {" user@host.com", "errorTip_emailFormat"},
        {"user@@host.com", "errorTip_emailFormat"},
        {"", "errorTip_required"},
        {nullptr, "errorTip_required"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        EXPECT_EQ(rules.emailValidator(text(c.value)), key(c.expected));
    }
}

TEST_F(ValidatorUtilTest, RequiredChecksAndConfirmation)
{
    EXPECT_EQ(rules.required(text("")), key("errorTip_required"));
    EXPECT_EQ(rules.required(std::nullopt), key("errorTip_required"));
    // A single blank counts as filled in; only empty and absent texts are refused.
    EXPECT_EQ(rules.required(text(" ")), std::nullopt);
    EXPECT_EQ(rules.mobileInputValidator(text("5550100")), std::nullopt);
    EXPECT_EQ(rules.mobileInputValidator(text("")), key("errorTip_required"));
    EXPECT_EQ(rules.mobileInputValidator(std::nullopt), key("errorTip_required"));

    EXPECT_EQ(rules.acceptCheckValidator(QVariant(true)), std::nullopt);
    // Only a boolean true is acceptance. QVariant would convert both 1 and "true" to true, so the
    // type has to be checked as well as the value.
    for (const QVariant &value : {QVariant(false), QVariant(), QVariant(1), QVariant(QStringLiteral("true"))})
        EXPECT_EQ(rules.acceptCheckValidator(value), key("errorTip_acceptCheck")) << value.toString().toStdString();

    const QString password = QStringLiteral("Abcdef12");
    EXPECT_EQ(rules.confirmPwdValidator(text("Abcdef12"), password), std::nullopt);
    EXPECT_EQ(rules.confirmPwdValidator(text("Abcdef12 "), password), key("errorTip_passwordEqual"));
    // Equal texts are not enough: a password of blanks only is refused even when repeated exactly.
    EXPECT_EQ(rules.confirmPwdValidator(text("   "), QStringLiteral("   ")), key("errorTip_passwordEqual"));
    EXPECT_EQ(rules.confirmPwdValidator(std::nullopt, password), key("errorTip_passwordEqual"));
}

TEST_F(ValidatorUtilTest, IsNumericMatchesTheWholeText)
{
    for (const char *accepted : {"0", "-2", "12.5", "-0.25", "007"})
        EXPECT_EQ(rules.isNumeric(QString::fromLatin1(accepted)), std::nullopt) << accepted;
    // These are read as UTF-8 because the last one is a non-Latin digit, which must not count as a
    // number. "1\n" checks that the match reaches the very end of the text.
    for (const char *refused : {"+1", "1.", ".5", " 1", "1 ", "1,000", "1e3", "", "-", "1\n", "\u0661"})
        EXPECT_EQ(rules.isNumeric(QString::fromUtf8(refused)), key("errorTip_number")) << refused;
}

// Presence is checked first, then the number format, then the limits, both of which are allowed
// values. Limits compare as numbers: "5.50" is below "10.00", though as text it would sort after
// it. Below the minimum, the message names both limits if there is a usable maximum; above the
// maximum, it names only that. With maximum 1 and minimum 5, the value 3 breaks both, and the
// minimum's message wins.
TEST_F(ValidatorUtilTest, ValidateAmount)
{
    const struct {
        const char *value;
        // Null means there is no upper limit, so 1000 passes and a value too small is told only
        // the minimum.
        const char *maximum;
        const char *minimum;
        const char *expected;
    } cases[] = {
        {"0.5", "10", "1", "between 1 and 10"},
        {"-2", "10", "1", "between 1 and 10"},
        {"11", "10", "1", "at most 10"},
        {"10", "10", "1", nullptr},
        {"1", "10", "1", nullptr},
        {"5.50", "10.00", "1.0", nullptr},
        {"1.", "10", "1", "errorTip_number"},
        {".5", "10", "1", "errorTip_number"},
        {"", "10", "1", "errorTip_required"},
        {nullptr, "10", "1", "errorTip_required"},
        {"0.5", nullptr, "1", "at least 1"},
        {"1000", nullptr, "1", nullptr},
        // A maximum below the minimum: the range message cannot apply.
        {"3", "1", "5", "at least 5"},
        // The parameters are the texts as passed, not reformatted.
        {"0.5", "10.00", "1.0", "between 1.0 and 10.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        EXPECT_EQ(rules.validateAmount(text(c.value), text(c.maximum), QString::fromLatin1(c.minimum)),
                  key(c.expected));
    }
}

} // namespace
} // namespace tavrin
