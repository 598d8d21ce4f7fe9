#include "app/data/providers/api_provider_old.h"
#include "app/data/providers/http_util_old.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/request_headers.h"
#include "backend/scripted/stalled_handshake_listener.h"

#include <ostream>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;

ScriptedReply oldEnvelope(const char *data, bool success = true, int code = 200)
{
    return ScriptedReply::answer(200, "application/json",
                                 QByteArrayLiteral(R"({"code":)") + QByteArray::number(code) + R"(,"data":)" + data
                                     + R"(,"message":"m","success":)" + (success ? "true" : "false") + "}");
}

class ApiProviderOldTest : public test::HttpFixture {
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        http = std::make_unique<HttpUtilOld>(environment);
        api = std::make_unique<ApiProviderOld>(http.get());
    }

    // Signs the demo user in at the back end and stores its tokens.
    void signInAtBackEnd()
    {
        AuthUtil auth(environment);
        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = backend.settings().demoUser.password;
        const AuthTokenDTO tokens = runTask(auth.getLoginToken(login)).data;
        users->setToken(tokens.accessToken, tokens.tokenType, tokens.refreshToken, tokens.expiresIn);
        users->updateOne(UserStoreKey::id, QStringLiteral("u-1"));
    }

    void usePeer() { http->client().setBaseUrl(peerBase()); }

    std::unique_ptr<HttpUtilOld> http;
    std::unique_ptr<ApiProviderOld> api;
};

TEST_F(ApiProviderOldTest, TheSevenOperationsAgainstTheBackEnd)
{
    signInAtBackEnd();
    const DemoUser &demo = backend.settings().demoUser;

    const auto card = runTask(api->getBankCard());
    EXPECT_TRUE(card.success);
    EXPECT_EQ(card.code, 200);
    EXPECT_EQ(card.data.holderName, QStringLiteral("Demo User"));

    // The demo calendar's Sunday 3 March 2024: one report and two releases.
    const auto earnings = runTask(api->getFinancialCalendarByDayList(QStringLiteral("2024-03-03")));
    ASSERT_EQ(earnings.data.size(), 1);
    EXPECT_EQ(earnings.data.first().ticker, QStringLiteral("LS001"));
    EXPECT_EQ(runTask(api->getEconomicByDayList(QStringLiteral("2024-03-03"))).data.size(), 2);

    EXPECT_EQ(runTask(api->getQuestionByEmail(demo.username)).data, demo.securityQuestion);
    EXPECT_EQ(runTask(api->getQuestionByMobile(demo.mobile)).data, demo.securityQuestion);

    SecurityProfileSwitches switches;
    switches.twoStep = true;
    EXPECT_TRUE(runTask(api->updateSecurityProfile(switches)).success);
    EXPECT_EQ(Json::compact(backend.state().securitySettings),
              R"({"addFriend":false,"friendSearch":false,"isQuestionCompleted":false,"publicEmail":false,)"
              R"("publicInfo":false,"publicTrading":false,"publicTradingHistory":false,"twoStep":true,)"
              R"("verificationFriend":false})");

    EXPECT_TRUE(runTask(api->deleteChatMsg({QStringLiteral("m1"), QStringLiteral("m2")})).success);
    EXPECT_TRUE(notices->texts.isEmpty());
}

TEST_F(ApiProviderOldTest, RefusalsCompleteWithoutNoticeOrSignOut)
{
    const auto notSignedIn = runTask(api->updateSecurityProfile({}));
    EXPECT_FALSE(notSignedIn.success);
    EXPECT_EQ(notSignedIn.code, 401);
    // A refusal's empty data is no bank card: the reading fails.
    EXPECT_THROW(runTask(api->getBankCard()), FormatException);

    usePeer();
    appState->signedIn = true;
    peer.enqueue(oldEnvelope(R"({"question":""})", false, 500));
    const auto refused = runTask(api->getQuestionByEmail(QStringLiteral("x@y.z")));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.code, 500);

    peer.enqueue(ScriptedReply::json(200, JsonObject{{QStringLiteral("code"), 10016}, {QStringLiteral("msg"), "gone"}}));
    EXPECT_THROW(runTask(api->deleteChatMsg({})), FormatException);
    peer.enqueue(ScriptedReply::json(500, JsonObject{{QStringLiteral("code"), 10016}}));
    EXPECT_THROW(runTask(api->deleteChatMsg({})), HttpFailure);
    EXPECT_TRUE(notices->texts.isEmpty());
    EXPECT_EQ(appState->signOuts, 0);
    EXPECT_TRUE(navigation->replacedWith.isEmpty());
}

TEST_F(ApiProviderOldTest, TheAccountInThePathIsOnePercentEncodedSegment)
{
    usePeer();
    peer.setFallback(oldEnvelope(R"({"question":"q"})"));
    runTask(api->getQuestionByEmail(QStringLiteral("a/b?c#d@x.y")));
    runTask(api->getQuestionByMobile(QStringLiteral("+86 138/0")));
    ASSERT_EQ(peer.requests().size(), 2);
    EXPECT_EQ(peer.requests()[0].target, "/tavrin-bff-app/api/mob/ucenter/user/getPasswordQuestionByEmail/a%2Fb%3Fc%23d%40x.y");
    EXPECT_EQ(peer.requests()[1].target,
              "/tavrin-bff-app/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/%2B86%20138%2F0");
    EXPECT_EQ(peer.requests()[0].method, "POST");

    // The back end serves such an account as one segment too.
    const DemoUser &demo = backend.settings().demoUser;
    http->client().setBaseUrl(AppConfig::api());
    EXPECT_EQ(runTask(api->getQuestionByEmail(demo.username + QStringLiteral("/x"))).code, 404);
}

struct AnswerCheck {
    const char *name;
    qint64 type;
    QString account;
    QString answer;
    qint64 code; // 200: accepted with a token
};

void PrintTo(const AnswerCheck &c, std::ostream *out) { *out << c.name; }

class ApiProviderOldAnswerTest : public ApiProviderOldTest, public ::testing::WithParamInterface<AnswerCheck> {};

TEST_P(ApiProviderOldAnswerTest, ChecksTheAnswerAtTheBackEnd)
{
    const AnswerCheck &c = GetParam();
    const auto checked = runTask(api->checkPasswordQuestionAnswer(c.type, c.account, c.answer));
    EXPECT_EQ(checked.code, c.code);
    EXPECT_EQ(checked.success, c.code == 200);
    EXPECT_EQ(checked.data.isEmpty(), c.code != 200);
    EXPECT_TRUE(notices->texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApiProviderOldAnswerTest,
    ::testing::Values(AnswerCheck{"RightByEmail", 0, QStringLiteral("demo@tavrin.test"), QStringLiteral("Riverside"), 200},
                      AnswerCheck{"RightByMobile", 1, QStringLiteral("+8613800000001"), QStringLiteral("Riverside"), 200},
                      AnswerCheck{"Wrong", 0, QStringLiteral("demo@tavrin.test"), QStringLiteral("Hillside"), 403},
                      AnswerCheck{"UnknownAccount", 1, QStringLiteral("+8613800000009"), QStringLiteral("Riverside"), 404}),
    [](const ::testing::TestParamInfo<AnswerCheck> &info) { return std::string(info.param.name); });

TEST_F(ApiProviderOldTest, TheAnswersTokenServesOneReset)
{
    const DemoUser &demo = backend.settings().demoUser;
    const QString token = runTask(api->checkPasswordQuestionAnswer(1, demo.mobile, demo.securityAnswer)).data;
    const auto reset = [&] {
        HttpRequestOptions options;
        options.method = "POST";
        options.path = QStringLiteral("/app-api/v1/auth/reset-password");
        options.headers.set("otp-token", token.toUtf8());
        options.body = JsonObject{{QStringLiteral("newPassword"), "NewPass1"}, {QStringLiteral("confirmPassword"), "NewPass1"}};
        return runTask(http->client().send(std::move(options))).data.toObject().value(u"code");
    };
    EXPECT_EQ(reset(), JsonValue(0));
    EXPECT_EQ(reset(), JsonValue(30002)) << "the token is spent";

    AuthUtil auth(environment);
    LoginDTO login;
    login.username = demo.mobile;
    login.password = QStringLiteral("NewPass1");
    login.type = 1;
    EXPECT_EQ(runTask(auth.getLoginToken(login)).code, 0);
}

TEST_F(ApiProviderOldTest, TheAnswerCheckSendsTheAccountAndTheAnswer)
{
    usePeer();
    peer.setFallback(oldEnvelope(R"({"token":"t-1"})"));
    EXPECT_EQ(runTask(api->checkPasswordQuestionAnswer(1, QStringLiteral("+8613800000001"), QStringLiteral("a \"b\""))).data,
              QStringLiteral("t-1"));
    ASSERT_EQ(peer.requests().size(), 1);
    const ScriptedRequest &request = peer.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/tavrin-bff-app/api/mob/ucenter/user/checkPasswordQuestionAnswer");
    EXPECT_EQ(request.body, R"({"type":1,"account":"+8613800000001","answer":"a \"b\""})");
}

struct AnswerShape {
    const char *name;
    const char *data;
    bool success;
};

void PrintTo(const AnswerShape &c, std::ostream *out) { *out << c.name; }

class ApiProviderOldAnswerShapeTest : public ApiProviderOldTest, public ::testing::WithParamInterface<AnswerShape> {};

TEST_P(ApiProviderOldAnswerShapeTest, AnAnswerOfTheWrongShapeFails)
{
    usePeer();
    peer.enqueue(oldEnvelope(GetParam().data, GetParam().success));
    EXPECT_THROW(runTask(api->checkPasswordQuestionAnswer(0, QStringLiteral("a@b.c"), QStringLiteral("x"))), FormatException);
    EXPECT_TRUE(notices->texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApiProviderOldAnswerShapeTest,
    ::testing::Values(AnswerShape{"DataNotAMap", R"("t-1")", true}, AnswerShape{"DataNull", "null", true},
                      AnswerShape{"NoToken", R"({"question":"t-1"})", true}, AnswerShape{"EmptyMap", "{}", false},
                      AnswerShape{"TokenNotText", R"({"token":7})", true},
                      AnswerShape{"TokenNull", R"({"token":null})", false},
                      AnswerShape{"SuccessWithEmptyToken", R"({"token":""})", true}),
    [](const ::testing::TestParamInfo<AnswerShape> &info) { return std::string(info.param.name); });

TEST_F(ApiProviderOldTest, TheTokenIsReadBesideOtherEntries)
{
    usePeer();
    peer.enqueue(oldEnvelope(R"({"info":{"type":0},"token":"t-2"})"));
    EXPECT_EQ(runTask(api->checkPasswordQuestionAnswer(0, QStringLiteral("a@b.c"), QStringLiteral("x"))).data,
              QStringLiteral("t-2"));
}

struct OldHeaders {
    const char *name;
    QString token;
    QString tokenType;
    QByteArray expectedToken;
    QByteArray expectedAuthorization;
};

class ApiProviderOldHeadersTest : public ApiProviderOldTest, public ::testing::WithParamInterface<OldHeaders> {};

TEST_P(ApiProviderOldHeadersTest, SendsTheStoredTokenAsTokenAndAuthorization)
{
    const OldHeaders &c = GetParam();
    if (!c.token.isNull())
        users->setToken(c.token, c.tokenType, QStringLiteral("r"), 1);
    usePeer();
    peer.setFallback(oldEnvelope("{}"));
    HttpRequestOptions options;
    options.path = QStringLiteral("/api/mob/trade/bank-card-info-entity/getBankCard");
    options.headers = {{"Token", "caller"}, {"AUTHORIZATION", "caller"}};
    runTask(http->client().send(options));

    ASSERT_EQ(peer.requests().size(), 1);
    const ScriptedRequest &request = peer.requests().first();
    EXPECT_EQ(request.header("token"), c.expectedToken);
    EXPECT_EQ(request.headerCount("token"), c.expectedToken.isEmpty() ? 0 : 1);
    EXPECT_EQ(request.header("Authorization"), c.expectedAuthorization);
    EXPECT_EQ(request.header("Accept-Language"), "zh-CN");
    EXPECT_EQ(request.header("User-Agent"), RequestHeaders::userAgent());
}

INSTANTIATE_TEST_SUITE_P(Cases, ApiProviderOldHeadersTest,
                         ::testing::Values(OldHeaders{"TokenAndType", QStringLiteral("tok"), QStringLiteral("Bearer"), "tok",
                                                      "Bearer tok"},
                                           OldHeaders{"TokenWithoutType", QStringLiteral("tok"), QString(), "tok", {}},
                                           OldHeaders{"NoToken", QString(), QString(), {}, {}}),
                         [](const ::testing::TestParamInfo<OldHeaders> &info) { return std::string(info.param.name); });

TEST_F(ApiProviderOldTest, UnreadableAnswersFail)
{
    usePeer();
    peer.enqueue(oldEnvelope("null"));
    EXPECT_THROW(runTask(api->getFinancialCalendarByDayList(QStringLiteral("2024-03-01"))), FormatException);
    peer.enqueue(oldEnvelope(R"({"records":[{"name":"only a name"}]})"));
    EXPECT_THROW(runTask(api->getEconomicByDayList(QStringLiteral("2024-03-01"))), FormatException);
    peer.enqueue(ScriptedReply::answer(200, "text/plain", "ok"));
    EXPECT_THROW(runTask(api->getBankCard()), FormatException);
    ASSERT_EQ(peer.requests().size(), 3);
    EXPECT_EQ(peer.requests()[0].method, "GET");
    EXPECT_EQ(peer.requests()[0].target, "/tavrin-bff-app/api/mob/market/financial-calendar-entity/getCalendarListByDate?date=2024-03-01");
}

TEST_F(ApiProviderOldTest, AConnectionTimeOutFailsAtOnce)
{
    StalledHandshakeListener stalled;
    ASSERT_NE(runTask(stalled.listenOnLoopback()), 0);
    http->client().setBaseUrl(stalled.origin().toString());
    auto call = test::start(api->getBankCard());
    clock.advanceBy(10000ms);
    ASSERT_TRUE(test::waitUntil([&] { return call.done(); }));
    EXPECT_EQ(call.failure<HttpFailure>().kind(), HttpFailureKind::connectionTimeout);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_TRUE(notices->texts.isEmpty());
}

} // namespace
} // namespace tavrin
