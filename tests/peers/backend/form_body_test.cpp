#include "backend/server/form_body.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace tavrin {
namespace {

struct FormCase {
    const char *name;
    QByteArray body;
    QString field;
    std::optional<QString> value;
};

void PrintTo(const FormCase &c, std::ostream *out) { *out << c.name; }

class FormBodyTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormBodyTest, ReadsTheFieldAsTheClientMeantIt)
{
    const FormCase &c = GetParam();
    EXPECT_EQ(FormBody::parse(c.body).value(c.field), c.value);
}

const QByteArray signIn = "username=%2B8613800000001&password=DemoPass1&captchaId&captchaCode&grant_type=password&type=1";

INSTANTIATE_TEST_SUITE_P(
    Cases, FormBodyTest,
    ::testing::Values(
        FormCase{"EncodedPlusIsAPlus", signIn, QStringLiteral("username"), QStringLiteral("+8613800000001")},
        FormCase{"BareKeyIsPresentAndEmpty", signIn, QStringLiteral("captchaId"), QString()},
        FormCase{"BareKeyAtTheEnd", "a=1&captchaCode", QStringLiteral("captchaCode"), QString()},
        FormCase{"FieldAfterBareKeys", signIn, QStringLiteral("grant_type"), QStringLiteral("password")},
        FormCase{"EmptyValueWithEquals", "captchaId=&x=1", QStringLiteral("captchaId"), QString()},
        FormCase{"PlusIsASpace", "password=p%2Bss+w%26rd%3D1", QStringLiteral("password"), QStringLiteral("p+ss w&rd=1")},
        FormCase{"EncodedKey", "grant%5Ftype=x", QStringLiteral("grant_type"), QStringLiteral("x")},
        FormCase{"Utf8Text", "name=%E4%BA%A4%E6%98%93", QStringLiteral("name"), QStringLiteral("交易")},
        FormCase{"FirstValueWins", "a=1&a=2", QStringLiteral("a"), QStringLiteral("1")},
        FormCase{"AbsentField", signIn, QStringLiteral("captcha"), std::nullopt},
        FormCase{"EmptyPairsSkipped", "&&a=1&", QStringLiteral("a"), QStringLiteral("1")}),
    [](const ::testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
