/*
 * Checks how the back end keeps accounts apart: password sign-in, registration, password resets
 * and changes, the security question, token lifetimes and the pause after failed sign-ins. Each
 * test talks over HTTP to its own back end, which starts with the demo user signed in, so whatever
 * a test changes ends with it. Time comes from a virtual clock that has to be in force before the
 * back end is built; the tests step it to the exact moment a token or pause ends. Outcomes are
 * mostly read from the envelope's code, since many refusals still answer HTTP 200.
 */
#include "app_api_session.h"
#include "backend/server/backend_codes.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <ostream>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::at;
using test::BackendAnswer;

JsonValue code(const BackendAnswer &answer) { return at(answer.body, QStringLiteral("code")); }

// GoogleTest builds a new fixture for each test, so tests may register accounts or change the demo
// password without affecting one another.
class BackendAccountsTest : public ::testing::Test {
protected:
    // The login information of a sign-in that must succeed.
    JsonValue loginInfoOf(const QString &username, const QString &password)
    {
        // Signs in anew on every call, so it also proves that the password works at that moment.
        const QByteArray token = session.accessTokenOf(username, password);
        // The token goes in explicitly because session.post would send the demo user's and
        // describe the wrong account.
        return at(session.postWithAuthorization(QStringLiteral("public/login-info"), "Bearer " + token).body,
                  QStringLiteral("data"));
    }

    // Keeps the business code only; a test that cares about the HTTP status calls session.signIn
    // itself.
    JsonValue signInCode(const QString &username, const QString &password)
    {
        return code(session.signIn(username, password));
    }

    // The body is sent as given, so a case can also pass text that is not JSON.
    BackendAnswer checkAnswer(const QByteArray &body)
    {
        return session.postOld(QStringLiteral("/api/mob/ucenter/user/checkPasswordQuestionAnswer"), body);
    }

    // The password is pasted into the JSON unescaped and must hold no quote or backslash. Both
    // fields get the same text, so a refusal never comes from a mismatch between them.
    BackendAnswer resetPassword(const QByteArray &otpToken, const QByteArray &password)
    {
        return session.withOtp("auth/reset-password", otpToken,
                               R"({"newPassword":")" + password + R"(","confirmPassword":")" + password + R"("})");
    }

    // The order of these three members matters. The override needs the clock, and the session
    // signs in while it is being built, so its token must already be dated by the virtual clock.
    // Destruction runs the other way: the back end goes before the override and the clock it
    // reads.
    VirtualClock clock;
    Clock::Override useClock{clock};
    test::AppApiSession session;
};

struct SignInCase {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char *name;
    QString username;
    QString password;
    // The business code expected; 0 is success and also selects the check of the user id.
    int code;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the type.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const SignInCase &c, std::ostream *out) { *out << c.name; }

class DemoSignInTest : public BackendAccountsTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(DemoSignInTest, TakesTheEmailOrTheMobileWithThePassword)
{
    const SignInCase &c = GetParam();
    const BackendAnswer answer = session.signIn(c.username, c.password);
    // A refused sign-in is HTTP 200 as well; only the code tells the two apart.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(code(answer), JsonValue(c.code));
    // The e-mail and the mobile must both lead to id 100001, which shows that they name one
    // account. A refusal must carry null data, so no token slips out with it.
    if (c.code == 0)
        EXPECT_EQ(at(loginInfoOf(c.username, c.password), QStringLiteral("userInfo.id")), JsonValue("100001"));
    else
        EXPECT_TRUE(at(answer.body, QStringLiteral("data")).isNull());
}

// Credentials are compared exactly: "demopass1", "DemoPass1 " with a blank and the mobile without
// its plus are all refused. An unknown or empty name answers the same code as a wrong password, so
// the answer does not reveal which accounts exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoSignInTest,
    ::testing::Values(
        SignInCase{"Email", QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1"), 0},
        SignInCase{"Mobile", QStringLiteral("+8613800000001"), QStringLiteral("DemoPass1"), 0},
        SignInCase{"WrongPassword", QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass2"), BackendCode::badCredentials},
        SignInCase{"PasswordInOtherCase", QStringLiteral("+8613800000001"), QStringLiteral("demopass1"),
                   BackendCode::badCredentials},
        SignInCase{"PasswordWithBlank", QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1 "),
                   BackendCode::badCredentials},
        SignInCase{"MobileWithoutPlus", QStringLiteral("8613800000001"), QStringLiteral("DemoPass1"),
                   BackendCode::badCredentials},
        SignInCase{"UnknownAccount", QStringLiteral("other@tavrin.test"), QStringLiteral("DemoPass1"),
                   BackendCode::badCredentials},
        SignInCase{"EmptyUsername", QString(), QStringLiteral("DemoPass1"), BackendCode::badCredentials}),
    [](const ::testing::TestParamInfo<SignInCase> &info) { return std::string(info.param.name); });

TEST_F(BackendAccountsTest, ABarePasswordKeyIsNoPassword)
{
    // "password" stands here without an equals sign, which differs from an empty value
    // "password=". The name is the demo user's, %40 being the encoded at sign, so only the
    // password can be at fault.
    const QByteArray form = "username=demo%40tavrin.test&password&captchaId&captchaCode&grant_type=password&type=0";
    // The client credentials come from the server's own settings, so the refusal cannot be about
    // them. The temporary client lives to the end of the full expression, long enough for waitFor
    // to finish the request.
    const BackendAnswer answer = QCoro::waitFor(test::BackendClient(session.server().origin())
                                                    .send("POST", QStringLiteral("/tavrin-auth/oauth2/token"), form,
                                                          {{"Authorization", "Basic " + session.server().settings().basicAuthToken().toLatin1()},
                                                           {"Content-Type", "application/x-www-form-urlencoded"}}));
    EXPECT_EQ(code(answer), JsonValue(BackendCode::badCredentials));
}

TEST_F(BackendAccountsTest, RegisteredAccountsSignInAsThemselves)
{
    session.registerAccount("new@tavrin.test", 0, "NewPass22");
    session.registerAccount("+8613900000002", 1, "NewPass33");

    const JsonValue mail = loginInfoOf(QStringLiteral("new@tavrin.test"), QStringLiteral("NewPass22"));
    const JsonValue phone = loginInfoOf(QStringLiteral("+8613900000002"), QStringLiteral("NewPass33"));
    // Ids follow the order of registration after the demo user's 100001, so swapping the two
    // registrations above would swap 100002 and 100003.
    EXPECT_EQ(at(mail, QStringLiteral("userInfo.id")), JsonValue("100002"));
    EXPECT_EQ(at(phone, QStringLiteral("userInfo.id")), JsonValue("100003"));
    EXPECT_EQ(at(mail, QStringLiteral("personalInfo.email")), JsonValue("new@tavrin.test"));
    // The contact that was not registered is null, not an empty string.
    EXPECT_TRUE(at(mail, QStringLiteral("personalInfo.mobile")).isNull());
    EXPECT_EQ(at(phone, QStringLiteral("personalInfo.mobile")), JsonValue("+8613900000002"));
    EXPECT_TRUE(at(phone, QStringLiteral("personalInfo.email")).isNull());
    EXPECT_EQ(at(mail, QStringLiteral("userInfo.openStatus")), JsonValue(0));
    EXPECT_EQ(at(mail, QStringLiteral("securitySetting.isQuestionCompleted")), JsonValue(false));
    // Registration passes no nickname, so the back end has to supply one.
    EXPECT_FALSE(at(mail, QStringLiteral("userInfo.nickName")).toString().isEmpty());

    EXPECT_EQ(signInCode(QStringLiteral("new@tavrin.test"), QStringLiteral("DemoPass1")),
              JsonValue(BackendCode::badCredentials));
    EXPECT_EQ(signInCode(QStringLiteral("new@tavrin.test"), QStringLiteral("NewPass33")),
              JsonValue(BackendCode::badCredentials)) << "each account has its own password";
    // A taken account is refused when the code is requested, before any sign-up is submitted.
    EXPECT_EQ(code(session.post(QStringLiteral("auth/send-register-code"), R"({"account":"+8613900000002","type":1})")),
              JsonValue(BackendCode::accountExists));
}

TEST_F(BackendAccountsTest, ARegisteredAccountChangesOnlyItsOwnRecord)
{
    session.registerAccount("own@tavrin.test", 0, "OwnPass11");
    // Requests with this header act as the new account, while session.post and session.data go on
    // acting as the demo user. The test compares the two.
    const QByteArray bearer = "Bearer " + session.accessTokenOf(QStringLiteral("own@tavrin.test"), QStringLiteral("OwnPass11"));
    EXPECT_EQ(code(session.postWithAuthorization(QStringLiteral("setting/update-profile"), bearer, R"({"nickname":"Own"})")),
              JsonValue(0));
    const JsonValue status = at(session.postWithAuthorization(QStringLiteral("public/get-user-status"), bearer).body,
                                QStringLiteral("data"));
    EXPECT_EQ(at(status, QStringLiteral("openStatus")), JsonValue(0));

    // The nickname is read through a fresh sign-in, so it must have been stored with the account
    // and not just with the token that changed it.
    EXPECT_EQ(at(loginInfoOf(QStringLiteral("own@tavrin.test"), QStringLiteral("OwnPass11")), QStringLiteral("userInfo.nickName")),
              JsonValue("Own"));
    const JsonValue demo = session.data(QStringLiteral("public/login-info"));
    EXPECT_EQ(at(demo, QStringLiteral("userInfo.nickName")), JsonValue("Demo Trader"));
    EXPECT_EQ(at(demo, QStringLiteral("userInfo.id")), JsonValue("100001"));
}

TEST_F(BackendAccountsTest, TheDemoCommunityIsRefusedToOtherAccounts)
{
    session.registerAccount("social@tavrin.test", 0, "Social123");
    const QByteArray bearer = "Bearer " + session.accessTokenOf(QStringLiteral("social@tavrin.test"), QStringLiteral("Social123"));
    // The token is valid, so the refusal is a business code under HTTP 200 and not a 401. The same
    // action with the same default body then succeeds for the demo user, which leaves the account
    // as the only difference.
    for (const char *action : {"notice/mark-message-all-read", "pilot/my-rank"}) {
        const BackendAnswer refused = session.postWithAuthorization(QString::fromLatin1(action), bearer);
        EXPECT_EQ(refused.status, 200) << action;
        EXPECT_EQ(code(refused), JsonValue(BackendCode::notAllowed)) << action;
        EXPECT_TRUE(at(refused.body, QStringLiteral("data")).isNull()) << "no demo identity in the answer";
        EXPECT_EQ(code(session.post(QString::fromLatin1(action))), JsonValue(0)) << action;
    }
}

TEST_F(BackendAccountsTest, AResetByCodeSetsTheNewPasswordOfTheAccountReached)
{
    session.registerAccount("+8613900000004", 1, "OldPass11");
    const QByteArray token = session.codeToken("auth/valid-captcha", "+8613900000004", 1);
    EXPECT_EQ(code(resetPassword(token, "NewPass11")), JsonValue(0));
    EXPECT_EQ(signInCode(QStringLiteral("+8613900000004"), QStringLiteral("OldPass11")),
              JsonValue(BackendCode::badCredentials));
    // Signing in right after a failure works here, so these tests rely on the fixture's settings
    // imposing no pause; SignInPause sets one itself.
    EXPECT_EQ(signInCode(QStringLiteral("+8613900000004"), QStringLiteral("NewPass11")), JsonValue(0));
    // The token is spent by the successful reset, so even a different new password is refused.
    EXPECT_EQ(code(resetPassword(token, "ThirdPass1")), JsonValue(BackendCode::otpTokenInvalid)) << "spent";
    EXPECT_EQ(signInCode(QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1")), JsonValue(0))
        << "the demo account is untouched";

    // For an account nobody registered the refusal comes at the reset, with the same code as a
    // spent token.
    const QByteArray unknown = session.codeToken("auth/valid-captcha", "nobody@tavrin.test", 0);
    EXPECT_EQ(code(resetPassword(unknown, "NewPass11")), JsonValue(BackendCode::otpTokenInvalid));
}

TEST_F(BackendAccountsTest, ChangePasswordChangesTheSignedInAccountsPassword)
{
    session.registerAccount("change@tavrin.test", 0, "OldPass11");
    const QByteArray bearer = "Bearer " + session.accessTokenOf(QStringLiteral("change@tavrin.test"), QStringLiteral("OldPass11"));
    // The new password is fixed and only the old one varies. The failing call has to come first,
    // because after the successful one "OldPass11" is no longer the current password.
    const auto change = [&](const QByteArray &oldPassword) {
        return code(session.postWithAuthorization(
            QStringLiteral("setting/change-password"), bearer,
            R"({"oldPassword":")" + oldPassword + R"(","newPassword":"NewPass11","confirmPassword":"NewPass11"})"));
    };
    EXPECT_EQ(change("DemoPass1"), JsonValue(BackendCode::wrongPassword)) << "another account's password";
    EXPECT_EQ(change("OldPass11"), JsonValue(0));
    EXPECT_EQ(signInCode(QStringLiteral("change@tavrin.test"), QStringLiteral("OldPass11")),
              JsonValue(BackendCode::badCredentials));
    EXPECT_EQ(signInCode(QStringLiteral("change@tavrin.test"), QStringLiteral("NewPass11")), JsonValue(0));
    EXPECT_EQ(signInCode(QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1")), JsonValue(0));
}

struct AnswerCase {
    const char *name;
    QByteArray body;
    // The code in the older envelope, where success is 200 and not 0. It is a field of the body:
    // the HTTP status stays 200 in every case.
    int code;
};

void PrintTo(const AnswerCase &c, std::ostream *out) { *out << c.name; }

class QuestionAnswerTest : public BackendAccountsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionAnswerTest, AnswersInTheOlderEnvelope)
{
    // Registered for every case though only AccountWithoutQuestion uses it; without it that case
    // would merely repeat UnknownAccount.
    session.registerAccount("noquestion@tavrin.test", 0, "Pass1234");
    const AnswerCase &c = GetParam();
    const BackendAnswer answer = checkAnswer(c.body);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(code(answer), JsonValue(c.code));
    EXPECT_EQ(at(answer.body, QStringLiteral("success")), JsonValue(c.code == 200));
    const QString token = at(answer.body, QStringLiteral("data.token")).toString();
    // A token comes exactly with code 200; for the other codes the field must read as empty.
    EXPECT_EQ(token.isEmpty(), c.code != 200);
    EXPECT_FALSE(at(answer.body, QStringLiteral("message")).toString().isEmpty());
}

// 400 is for a body that cannot be used, 404 for no matching account or no question set, 403 for a
// wrong answer. Blanks around the answer are ignored but its case counts: " Riverside " gives 200
// and "riverside" 403. The type must fit the account, so type 1 with an e-mail is 404.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionAnswerTest,
    ::testing::Values(
        AnswerCase{"RightByEmail", R"({"type":0,"account":"demo@tavrin.test","answer":"Riverside"})", 200},
        AnswerCase{"RightByMobile", R"({"type":1,"account":"+8613800000001","answer":"Riverside"})", 200},
        AnswerCase{"BlanksAroundTheAnswer", R"({"type":0,"account":"demo@tavrin.test","answer":" Riverside "})", 200},
        AnswerCase{"WrongAnswer", R"({"type":0,"account":"demo@tavrin.test","answer":"Hillside"})", 403},
        AnswerCase{"AnswerInOtherCase", R"({"type":1,"account":"+8613800000001","answer":"riverside"})", 403},
        AnswerCase{"UnknownAccount", R"({"type":0,"account":"nobody@tavrin.test","answer":"Riverside"})", 404},
        AnswerCase{"KindDisagrees", R"({"type":1,"account":"demo@tavrin.test","answer":"Riverside"})", 404},
        AnswerCase{"AccountWithoutQuestion", R"({"type":0,"account":"noquestion@tavrin.test","answer":"x"})", 404},
        AnswerCase{"EmptyAnswer", R"({"type":0,"account":"demo@tavrin.test","answer":""})", 400},
        AnswerCase{"AnswerNotText", R"({"type":0,"account":"demo@tavrin.test","answer":7})", 400},
        AnswerCase{"UnknownKind", R"({"type":2,"account":"demo@tavrin.test","answer":"Riverside"})", 400},
        AnswerCase{"NotJson", "type=0", 400}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

TEST_F(BackendAccountsTest, TheAnswersTokenResetsThePasswordOnce)
{
    const BackendAnswer checked = checkAnswer(R"({"type":1,"account":"+8613800000001","answer":"Riverside"})");
    const QByteArray token = at(checked.body, QStringLiteral("data.token")).toString().toLatin1();
    // Stops here on an empty token, since the refusals expected below would then pass for the
    // wrong reason.
    ASSERT_FALSE(token.isEmpty());
    // Being refused here must not spend the token either: the reset that follows uses the same
    // one.
    EXPECT_EQ(code(session.withOtp("auth/register-submit", token,
                                   R"({"email":null,"mobile":"+8613800000001","type":1,"password":"X1x","confirmPassword":"X1x"})")),
              JsonValue(BackendCode::otpTokenInvalid))
        << "a reset token does not sign up";
    EXPECT_EQ(code(resetPassword(token, "AfterQuestion1")), JsonValue(0));
    EXPECT_EQ(code(resetPassword(token, "AgainQuestion1")), JsonValue(BackendCode::otpTokenInvalid));
    // The question was answered for the mobile, yet the e-mail signs in with the new password: the
    // password belongs to the account, not to the name used.
    EXPECT_EQ(signInCode(QStringLiteral("demo@tavrin.test"), QStringLiteral("AfterQuestion1")), JsonValue(0));
    EXPECT_EQ(signInCode(QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1")), JsonValue(BackendCode::badCredentials));
}

TEST_F(BackendAccountsTest, AnAccessTokenServesUntilItsLifetimeEnds)
{
    const std::chrono::seconds lifetime(session.server().settings().accessTokenLifetimeSeconds);
    // The token dates from the session's construction, and the test counts on the clock standing
    // still between these steps. One second before the end it still serves; at an age equal to the
    // lifetime it is refused.
    clock.advanceBy(lifetime - 1s);
    EXPECT_EQ(session.post(QStringLiteral("public/login-info")).status, 200);
    clock.advanceBy(1s);
    const BackendAnswer expired = session.post(QStringLiteral("public/login-info"));
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(code(expired), JsonValue(BackendCode::sessionExpired));
    const BackendAnswer oldApi = session.postOld(QStringLiteral("/api/mob/ucenter/user-profile/updateSecuritySetting"), "{}");
    EXPECT_EQ(code(oldApi), JsonValue(401)) << "the older API refuses it too";

    const QByteArray fresh = session.accessTokenOf(QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1"));
    EXPECT_EQ(session.postWithAuthorization(QStringLiteral("public/login-info"), "Bearer " + fresh).status, 200);
}

class CommunityTokenTest : public BackendAccountsTest {
protected:
    // The community token set exchanged for the session's access token.
    JsonValue exchange()
    {
        // Returns the body without checking the status; a failed exchange shows in the calls that
        // use the set.
        return session
            .postTokenForm("grant_type=community_token&client_id=" + communityClient() + "&trader_token="
                           + session.accessToken())
            .body;
    }

    BackendAnswer refresh(const JsonValue &set)
    {
        // The set is left as it was and the new tokens are in the answer, so a test can present
        // one refresh token twice.
        return session.postTokenForm("grant_type=refresh_token&client_id=" + communityClient() + "&refresh_token="
                                     + at(set, QStringLiteral("refresh_token")).toString().toLatin1());
    }

    BackendAnswer communityCall(const JsonValue &set)
    {
        return session.postWithAuthorization(QStringLiteral("notice/mark-message-all-read"),
                                             "Bearer " + at(set, QStringLiteral("access_token")).toString().toLatin1());
    }

    QByteArray communityClient()
    {
        // The id is pasted into a URL-encoded form, where a plain "&" or "+" in it would change
        // the form's meaning.
        return QUrl::toPercentEncoding(session.server().settings().communityClientId);
    }

    std::chrono::seconds accessLifetime()
    {
        return std::chrono::seconds(session.server().settings().accessTokenLifetimeSeconds);
    }
};

TEST_F(CommunityTokenTest, AnExpiredCommunityTokenIsRefusedAndItsRefreshServes)
{
    const JsonValue set = exchange();
    EXPECT_EQ(at(set, QStringLiteral("expires_in")), JsonValue(session.server().settings().accessTokenLifetimeSeconds));
    EXPECT_EQ(communityCall(set).status, 200);

    // The session's own access token, issued no later and with the same lifetime, has run out too,
    // so the refresh below works without it.
    clock.advanceBy(accessLifetime());
    const BackendAnswer expired = communityCall(set);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(code(expired), JsonValue(BackendCode::sessionExpired));

    const BackendAnswer refreshed = refresh(set);
    EXPECT_EQ(refreshed.status, 200);
    EXPECT_EQ(communityCall(refreshed.body).status, 200) << "the call is repeated with the fresh token";
    // The token endpoint refuses with HTTP 400, unlike the business refusals that answer 200.
    EXPECT_EQ(refresh(set).status, 400) << "a refresh token serves once";
}

TEST_F(CommunityTokenTest, ARefreshTokenServesUntilItsOwnLifetimeEnds)
{
    const std::chrono::seconds refreshLifetime(session.server().settings().refreshTokenLifetimeSeconds);
    // If this did not hold, a refresh near the end would not prove that the refresh token outlives
    // the access token.
    ASSERT_GT(refreshLifetime, accessLifetime());
    // Two sets are needed because a refresh token serves once: one is used a second before the
    // end, the other at the end. The second exchange must leave the first set valid.
    const JsonValue early = exchange();
    const JsonValue late = exchange();

    clock.advanceBy(refreshLifetime - 1s);
    EXPECT_EQ(refresh(early).status, 200) << "long after its access token expired";
    clock.advanceBy(1s);
    const BackendAnswer refused = refresh(late);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(code(refused), JsonValue(BackendCode::invalidGrant));
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// A failed sign-in pauses the account's next ones, longer with each
// failure, without checking the password meanwhile; other accounts sign in
// as before and a success clears the pause.
TEST(SignInPause, FailuresPauseTheirAccountOnTheClock)
{
    VirtualClock clock;
    Clock::Override useClock{clock};
    BackendSettings settings = BackendSettings::inProcess();
    // Has to be set before the session is built, as the settings are handed to its constructor.
    // That is also why this test does without the fixture.
    settings.signInPause = 1000ms;
    test::AppApiSession session(settings);
    session.registerAccount("other@tavrin.test", 0, "Other1234");
    const QString demo = QStringLiteral("demo@tavrin.test");
    // Pairs the status with the code, so one comparison covers both: a pause is 429, a wrong
    // password 200 with its own code.
    const auto signIn = [&](const QString &name, const char *password) {
        const BackendAnswer answer = session.signIn(name, QString::fromLatin1(password));
        return std::pair(answer.status, at(answer.body, QStringLiteral("code")));
    };
    const auto paused = std::pair(429, JsonValue(BackendCode::signInPaused));
    const auto wrong = std::pair(200, JsonValue(BackendCode::badCredentials));
    const auto fine = std::pair(200, JsonValue(0));

    EXPECT_EQ(signIn(demo, "Wrong1"), wrong);
    EXPECT_EQ(signIn(demo, "DemoPass1"), paused); // the right password waits too
    EXPECT_EQ(signIn(QStringLiteral("other@tavrin.test"), "Other1234"), fine);
    // The attempt made during the pause did not lengthen it: 1000 ms after the first failure a
    // password is checked again. This second failure then pauses for 2000 ms, so 1999 ms is still
    // too early and one more is enough.
    clock.advanceBy(1000ms);
    EXPECT_EQ(signIn(demo, "Wrong2"), wrong);
    clock.advanceBy(1999ms);
    EXPECT_EQ(signIn(demo, "DemoPass1"), paused); // doubled
    clock.advanceBy(1ms);
    EXPECT_EQ(signIn(demo, "DemoPass1"), fine);
    // Had the success not cleared the count, this third failure would pause for longer than the
    // 1000 ms allowed below.
    EXPECT_EQ(signIn(demo, "Wrong3"), wrong);
    clock.advanceBy(1000ms); // cleared by the success: one second again
    EXPECT_EQ(signIn(demo, "DemoPass1"), fine);
}

} // namespace
} // namespace tavrin
