#include "app_api_session.h"
#include "backend/server/backend_codes.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::at;

class AppAccountFlowTest : public ::testing::Test {
protected:
    QByteArray codeToken(const char *action, const QByteArray &account, int type)
    {
        return session.codeToken(action, account, type);
    }

    test::BackendAnswer withOtp(const char *action, const QByteArray &token, const QByteArray &body)
    {
        return session.withOtp(action, token, body);
    }

    static JsonValue code(const test::BackendAnswer &answer) { return at(answer.body, QStringLiteral("code")); }

    test::AppApiSession session;
};

TEST_F(AppAccountFlowTest, SignUpSpendsTheTokenOfItsAccount)
{
    const QByteArray token = codeToken("auth/verify-register-code", "new@tavrin.test", 0);
    const QByteArray form = R"({"email":"new@tavrin.test","mobile":null,"type":0,"password":"Pw-1 x",)"
                            R"("confirmPassword":"Pw-1 x","merchantCode":null})";
    EXPECT_EQ(code(withOtp("auth/register-submit", "forged", form)), JsonValue(BackendCode::otpTokenInvalid));
    EXPECT_EQ(code(withOtp("auth/register-submit", token,
                           R"({"email":"other@tavrin.test","type":0,"password":"a","confirmPassword":"a"})")),
              JsonValue(BackendCode::otpTokenInvalid));
    EXPECT_EQ(code(withOtp("auth/register-submit", token,
                           R"({"email":"new@tavrin.test","type":0,"password":"a","confirmPassword":"b"})")),
              JsonValue(BackendCode::passwordMismatch));
    const test::BackendAnswer accepted = withOtp("auth/register-submit", token, form);
    EXPECT_EQ(code(accepted), JsonValue(0));
    EXPECT_EQ(at(accepted.body, QStringLiteral("data")), JsonValue(true));
    EXPECT_EQ(code(withOtp("auth/register-submit", token, form)), JsonValue(BackendCode::otpTokenInvalid));
    EXPECT_EQ(code(session.post(QStringLiteral("auth/send-register-code"), R"({"account":"new@tavrin.test","type":0})")),
              JsonValue(BackendCode::accountExists));
}

TEST_F(AppAccountFlowTest, PasswordResetAndChangeTakeEffectAtSignIn)
{
    // A sign-up token does not reset a password.
    const QByteArray signUp = codeToken("auth/verify-register-code", "demo@tavrin.test", 0);
    const QByteArray reset = R"({"newPassword":"Reset-2","confirmPassword":"Reset-2"})";
    EXPECT_EQ(code(withOtp("auth/reset-password", signUp, reset)), JsonValue(BackendCode::otpTokenInvalid));
    EXPECT_EQ(code(withOtp("auth/reset-password", codeToken("auth/valid-captcha", "demo@tavrin.test", 0), reset)),
              JsonValue(0));
    EXPECT_EQ(code(session.signIn(QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1"))),
              JsonValue(BackendCode::badCredentials));
    EXPECT_EQ(code(session.signIn(QStringLiteral("demo@tavrin.test"), QStringLiteral("Reset-2"))), JsonValue(0));

    EXPECT_EQ(code(session.post(QStringLiteral("setting/change-password"),
                                R"({"oldPassword":"wrong","newPassword":"N-3","confirmPassword":"N-3"})")),
              JsonValue(BackendCode::wrongPassword));
    EXPECT_EQ(session.data(QStringLiteral("setting/change-password"),
                           R"({"oldPassword":"Reset-2","newPassword":"N-3","confirmPassword":"N-3"})"),
              JsonValue(true));
    EXPECT_EQ(code(session.signIn(QStringLiteral("demo@tavrin.test"), QStringLiteral("N-3"))), JsonValue(0));
}

TEST_F(AppAccountFlowTest, ProfileAccountAndSwitchChangesShowInTheUserRecord)
{
    EXPECT_EQ(session.data(QStringLiteral("setting/update-profile"),
                           R"({"gender":2,"nickname":" Neo ","bgImg":null,"avatar":"https://a.test/1.png",)"
                           R"("description":"Hi","language":"zh-CN"})"),
              JsonValue(true));
    EXPECT_EQ(session.data(QStringLiteral("setting/set-social-config"), R"({"publicEmail":true,"loginNotice":false})"),
              JsonValue(true));
    const QByteArray token = codeToken("auth/verify-register-code", "+8613900000009", 1);
    EXPECT_EQ(session.data(QStringLiteral("setting/submit-change-account"), R"({"token":")" + token + R"(","oldCode":null})"),
              JsonValue(true));

    const JsonValue record = session.data(QStringLiteral("public/login-info"));
    EXPECT_EQ(at(record, QStringLiteral("userInfo.nickName")), JsonValue("Neo"));
    EXPECT_EQ(at(record, QStringLiteral("userInfo.avatar")), JsonValue("https://a.test/1.png"));
    EXPECT_EQ(at(record, QStringLiteral("userInfo.language")), JsonValue("zh-CN"));
    EXPECT_EQ(at(record, QStringLiteral("personalInfo.gender")), JsonValue(2));
    EXPECT_EQ(at(record, QStringLiteral("personalInfo.mobile")), JsonValue("+8613900000009"));
    EXPECT_EQ(at(record, QStringLiteral("personalInfo.email")), JsonValue("demo@tavrin.test"));
    EXPECT_EQ(at(record, QStringLiteral("securitySetting.publicEmail")), JsonValue(true));
    EXPECT_EQ(at(record, QStringLiteral("securitySetting.loginNotice")), JsonValue(false));
    EXPECT_EQ(at(record, QStringLiteral("securitySetting.addFriend")), JsonValue(true)); // untouched
}

TEST_F(AppAccountFlowTest, BindingABankCardAnswersTheAccountInformation)
{
    const JsonValue info = session.data(
        QStringLiteral("bank/bind"),
        R"({"country":null,"countryText":"United Kingdom","countryCode":"GB","city":null,"cityText":"London",)"
        R"("bankName":"Sample Bank plc","address":"10 Sample Lane","swiftCode":"SMPLGB2L","account":"GB00123",)"
        R"("holderName":"Demo User","holderAddress":"2 Demo Road","user":null})");
    EXPECT_EQ(at(info, QStringLiteral("userId")), JsonValue("100001"));
    EXPECT_EQ(at(info, QStringLiteral("hasBindBank")), JsonValue(true));
    EXPECT_EQ(at(info, QStringLiteral("oldUser")), JsonValue(0));
}

TEST_F(AppAccountFlowTest, ClosingTheAccountEndsItsSession)
{
    EXPECT_EQ(session.data(QStringLiteral("public/delete-user"), R"({"userId":null,"reason":"moving"})"), JsonValue(true));
    const test::BackendAnswer after = session.post(QStringLiteral("public/login-info"));
    EXPECT_EQ(after.status, 401);
    EXPECT_EQ(code(after), JsonValue(BackendCode::sessionExpired));
    // The account is gone: neither its password nor a code reaches it.
    for (const char *name : {"demo@tavrin.test", "+8613800000001"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(code(session.signIn(QString::fromUtf8(name), QStringLiteral("DemoPass1"))),
                  JsonValue(BackendCode::badCredentials));
    }
    EXPECT_EQ(code(withOtp("auth/reset-password", codeToken("auth/valid-captcha", "demo@tavrin.test", 0),
                           R"({"newPassword":"Reset-2","confirmPassword":"Reset-2"})")),
              JsonValue(BackendCode::otpTokenInvalid));
}

} // namespace
} // namespace tavrin
