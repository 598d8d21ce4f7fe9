/*
 * Drives the token client's password sign-in, community exchange and community refresh, using the
 * local back end for genuine answers and a scripted peer for exact request bytes and odd answers.
 * The fixture builds the client once the shared HTTP world exists; a test that wants the peer
 * first moves the configured authorisation address and then has the client take it over. Replies
 * are queued before the call, runTask carries the call to its end, and the test then compares the
 * answer, the peer's recorded requests and the notices. The time-out test starts its call without
 * finishing it and moves the virtual clock itself, so the twenty seconds pass without a real wait.
 */
#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/request_headers.h"

#include <QList>

#include <chrono>
#include <ostream>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::start;
using test::waitUntil;

// With the default 7200 the set can be read. Another argument changes expires_in alone: 60 tells
// one answer from another, and the text "7200" makes the set unreadable.
JsonObject tokenSet(const JsonValue &expiresIn = 7200)
{
    return JsonObject{{QStringLiteral("access_token"), "a-1"},
                      {QStringLiteral("refresh_token"), "r-1"},
                      {QStringLiteral("token_type"), "Bearer"},
                      {QStringLiteral("expires_in"), expiresIn}};
}

// Status and code both report success, so when a call fails on such an answer the cause lies in
// its data.
ScriptedReply envelope(const JsonValue &data)
{
    return ScriptedReply::json(200, JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data},
                                               {QStringLiteral("msg"), ""}});
}

// The test's virtual clock, noting each single-shot wait asked of it: the
// community client's throw-away instance has no listener to tell when its
// request went out, but arming its receive limit shows it.
class LimitsWatch final : public Clock {
public:
    // Only a reference is kept, so the wrapped clock must outlive this one.
    explicit LimitsWatch(VirtualClock &clock) : clock_(clock) {}

    // Time and timers come from the same wrapped clock, so advancing that clock also fires the
    // timers requested through this one.
    qint64 nowMs() const override { return clock_.nowMs(); }
    Timer singleShot(std::chrono::milliseconds delay, Callback callback) override
    {
        // An entry stays after its timer has fired or been dropped.
        delays_.append(delay);
        return clock_.singleShot(delay, std::move(callback));
    }
    Timer repeating(std::chrono::milliseconds interval, Callback callback) override
    {
        return clock_.repeating(interval, std::move(callback));
    }

    // True once a wait of exactly this length has been requested, whether or not it is still
    // pending.
    bool armed(std::chrono::milliseconds delay) const { return delays_.contains(delay); }

private:
    VirtualClock &clock_;
    QList<std::chrono::milliseconds> delays_;
};

class AuthUtilTest : public test::HttpFixture {
protected:
    void SetUp() override
    {
        // The environment is null until the base set-up has made it, so the client can only be
        // built afterwards.
        HttpFixture::SetUp();
        auth = std::make_unique<AuthUtil>(environment);
    }

    // The credentials are read from the back end's own settings, so they match the account it
    // serves. Neither captcha field is filled in.
    LoginDTO demoLogin() const
    {
        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = backend.settings().demoUser.password;
        login.type = 1;
        return login;
    }

    void useScriptedPeer()
    {
        // The API address is passed back unchanged; only the authorisation address moves to the
        // peer. This changes AppConfig alone, and without the call below the client would go on
        // using its previous address.
        switchApiTo(AppConfig::api(), peer.origin().toString() + QStringLiteral("/tavrin-auth"));
        auth->updateBaseUrl();
    }

    std::unique_ptr<AuthUtil> auth;
};

TEST_F(AuthUtilTest, SignInPostsTheFormWithTheClientCredentialsOnly)
{
    // The stored session gives the Authorization checks below their point: its bearer token must
    // not replace or join the Basic credentials.
    signIn(QStringLiteral("bearer-of-the-api"));
    useScriptedPeer();
    peer.enqueue(envelope(tokenSet()));
    LoginDTO login;
    login.username = QStringLiteral("demo@tavrin.test");
    login.password = QStringLiteral("p+ss w&rd=1");
    login.type = 1;

    const ApiBaseResponseModel<AuthTokenDTO> answer = runTask(auth->getLoginToken(login));

    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.data.toJson(), tokenSet());
    ASSERT_EQ(peer.requests().size(), 1);
    const ScriptedRequest &request = peer.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/tavrin-auth/oauth2/token");
    // In a form a space is written as +, so a literal + has to become %2B, & becomes %26 and =
    // becomes %3D: "p+ss w&rd=1" goes out as "p%2Bss+w%26rd%3D1". The captcha fields, which have
    // no value, appear as bare names without an equals sign.
    EXPECT_EQ(request.body, "username=demo%40tavrin.test&password=p%2Bss+w%26rd%3D1&captchaId&captchaCode"
                            "&grant_type=password&type=1");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // The count is checked besides the value so that a second Authorization header would be
    // noticed.
    EXPECT_EQ(request.headerCount("Authorization"), 1);
    EXPECT_EQ(request.header("Authorization"), "Basic " + AppConfig::basicAuthToken().toLatin1());
    EXPECT_NE(request.header("User-Agent"), RequestHeaders::userAgent());
    // zh-CN is the language of the recording app state, so seeing it here would mean that the
    // app's language had reached the sign-in request.
    EXPECT_NE(request.header("Accept-Language"), "zh-CN");
}

TEST_F(AuthUtilTest, SignsInAgainstTheBackEndAndShowsItsRefusal)
{
    const ApiBaseResponseModel<AuthTokenDTO> answer = runTask(auth->getLoginToken(demoLogin()));
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.data.tokenType, QStringLiteral("Bearer"));
    EXPECT_FALSE(answer.data.accessToken.isEmpty());
    // Nothing has been shown so far, so the single notice expected at the end belongs to the
    // refused attempt.
    EXPECT_TRUE(notices->texts.isEmpty());

    LoginDTO wrong = demoLogin();
    wrong.password = QStringLiteral("wrong");
    // The failure's code is examined, so the exception is caught by hand, and ADD_FAILURE stops a
    // call that returns normally from passing unnoticed.
    try {
        runTask(auth->getLoginToken(wrong));
        ADD_FAILURE() << "signed in with a wrong password";
    } catch (const HttpFailure &failure) {
        ASSERT_TRUE(failure.apiError());
        EXPECT_EQ(failure.apiError()->code(), 20002);
    }
    EXPECT_EQ(notices->texts, QStringList{QStringLiteral("Incorrect account or password")});
}

struct SignInForm {
    const char *name;
    QString username;
    qint64 type;
    // Without a value the form carries the bare name captchaId; with one, an equals sign follows
    // the name.
    std::optional<QString> captchaId;
    QByteArray body;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// messages instead of the object's raw bytes.
void PrintTo(const SignInForm &c, std::ostream *out) { *out << c.name; }

class AuthUtilFormTest : public AuthUtilTest, public ::testing::WithParamInterface<SignInForm> {};

TEST_P(AuthUtilFormTest, TheBackEndReadsTheFormAsWritten)
{
    const SignInForm &c = GetParam();
    // Must be on before the call, because the request is compared afterwards.
    backend.recordRequests(true);
    LoginDTO login;
    login.username = c.username;
    login.password = backend.settings().demoUser.password;
    login.captchaId = c.captchaId;
    login.type = c.type;

    const ApiBaseResponseModel<AuthTokenDTO> answer = runTask(auth->getLoginToken(login));

    EXPECT_EQ(answer.code, 0);
    EXPECT_FALSE(answer.data.accessToken.isEmpty());
    ASSERT_EQ(backend.receivedRequests().size(), 1);
    EXPECT_EQ(backend.receivedRequests().first().body, c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthUtilFormTest,
    ::testing::Values(
        SignInForm{"Mobile", QStringLiteral("+8613800000001"), 1, std::nullopt,
                   "username=%2B8613800000001&password=DemoPass1&captchaId&captchaCode&grant_type=password&type=1"},
        SignInForm{"Email", QStringLiteral("demo@tavrin.test"), 0, std::nullopt,
                   "username=demo%40tavrin.test&password=DemoPass1&captchaId&captchaCode&grant_type=password&type=0"},
        SignInForm{"EmptyCaptchaKeepsItsEquals", QStringLiteral("demo@tavrin.test"), 0, QStringLiteral(""),
                   "username=demo%40tavrin.test&password=DemoPass1&captchaId=&captchaCode&grant_type=password&type=0"}),
    [](const ::testing::TestParamInfo<SignInForm> &info) { return std::string(info.param.name); });

struct SignInAnswer {
    const char *name;
    ScriptedReply reply;
};

void PrintTo(const SignInAnswer &c, std::ostream *out) { *out << c.name; }

class AuthUtilUnreadableTest : public AuthUtilTest, public ::testing::WithParamInterface<SignInAnswer> {};

// The HTTP exchange itself succeeds here, so the expected error is FormatException from reading
// the answer, not HttpFailure.
TEST_P(AuthUtilUnreadableTest, FailsWithoutAReadableTokenSet)
{
    useScriptedPeer();
    peer.enqueue(GetParam().reply);
    EXPECT_THROW(runTask(auth->getLoginToken(demoLogin())), FormatException);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthUtilUnreadableTest,
    ::testing::Values(
        SignInAnswer{"WithoutExpiresIn",
                     envelope([] {
                         // Removing one key from a readable set leaves the missing expires_in as
                         // the sole reason for the failure.
                         JsonObject set = tokenSet();
                         set.remove(u"expires_in");
                         return set;
                     }())},
        SignInAnswer{"ExpiresInAsText", envelope(tokenSet(QStringLiteral("7200")))},
        SignInAnswer{"DataNull", envelope(nullptr)},
        SignInAnswer{"NotAJsonObject", ScriptedReply::json(200, JsonArray{1})}),
    [](const ::testing::TestParamInfo<SignInAnswer> &info) { return std::string(info.param.name); });

TEST_F(AuthUtilTest, ExchangesAndRefreshesCommunityTokensOnce)
{
    // The exchange needs a trader token that the back end has issued, so a real sign-in comes
    // first.
    const QString trader = runTask(auth->getLoginToken(demoLogin())).data.accessToken;
    const AuthTokenDTO community = runTask(auth->exchangeCommunityToken(trader));
    EXPECT_FALSE(community.accessToken.isEmpty());
    EXPECT_NE(community.accessToken, trader);

    const AuthTokenDTO refreshed = runTask(auth->refreshCommunityAccessToken(community.refreshToken));
    EXPECT_NE(refreshed.accessToken, community.accessToken);

    // The refresh above used up this token, so presenting it again must be refused with status
    // 400.
    try {
        runTask(auth->refreshCommunityAccessToken(community.refreshToken));
        ADD_FAILURE() << "a spent refresh token served twice";
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::badResponse);
        EXPECT_EQ(failure.response()->status, 400);
    }
    // Unlike a refused sign-in, a refused refresh shows the user nothing.
    EXPECT_TRUE(notices->texts.isEmpty());
}

TEST_F(AuthUtilTest, CommunityFormsAndBothAnswerShapes)
{
    useScriptedPeer();
    // The first reply is a bare token set and the second has the envelope around it; both must be
    // readable. The lifetimes 7200 and 60 show which reply each call received.
    peer.enqueue(ScriptedReply::json(200, tokenSet()));
    peer.enqueue(envelope(tokenSet(60)));
    EXPECT_EQ(runTask(auth->exchangeCommunityToken(QStringLiteral("trader tok"))).expiresIn, 7200);
    EXPECT_EQ(runTask(auth->refreshCommunityAccessToken(QStringLiteral("r+1"))).expiresIn, 60);

    ASSERT_EQ(peer.requests().size(), 2);
    EXPECT_EQ(peer.requests()[0].body, "grant_type=community_token&client_id=shdjdf-eflrxgeej-pqqezd&trader_token=trader+tok");
    EXPECT_EQ(peer.requests()[1].body, "grant_type=refresh_token&client_id=shdjdf-eflrxgeej-pqqezd&refresh_token=r%2B1");
    for (const ScriptedRequest &request : peer.requests()) {
        EXPECT_EQ(request.target, "/tavrin-auth/oauth2/token");
        // The community calls identify themselves by the client_id in the form, not by an
        // Authorization header.
        EXPECT_TRUE(request.header("Authorization").isEmpty());
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    }
}

TEST_F(AuthUtilTest, ACommunityExchangeTimesOutAfterTwentySecondsWithoutRetry)
{
    useScriptedPeer();
    // A fallback reply serves any number of requests, so a retry would stall in the same way and
    // show up in the request count.
    peer.setFallback(envelope(tokenSet()).stallingBeforeAnswer());
    // The watch has to be in force before the call starts, or the arming of the receive limit
    // would go unseen.
    LimitsWatch limits(clock);
    const Clock::Override watched(limits);
    auto call = start(auth->exchangeCommunityToken(QStringLiteral("t")));
    // The client learns in real time that its request went out and only
    // then arms its receive limit: wait for that with the clock standing
    // still, then step the clock on in small steps until the call ends.
    ASSERT_TRUE(waitUntil([&] { return !peer.requests().isEmpty() && limits.armed(20000ms); }));
    // The clock has not moved since the limit was armed, so the time measured from here is the
    // limit itself.
    const qint64 sentAt = clock.nowMs();
    // The limit of 20000 ms is reached after 200 steps of 100 ms. The bound of 45000 ms ends the
    // loop even if the call never finishes.
    while (!call.done() && clock.nowMs() - sentAt < 45000) {
        // Pending events are handled between steps so that the client can act on a timer that has
        // fired.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clock.advanceBy(100ms);
    }
    ASSERT_TRUE(call.done());
    EXPECT_GE(clock.nowMs() - sentAt, 20000);
    // The spare 1000 ms allow ten more steps for the call to finish after its limit has fired.
    EXPECT_LE(clock.nowMs() - sentAt, 21000);
    EXPECT_EQ(call.failure<HttpFailure>().kind(), HttpFailureKind::receiveTimeout);
    EXPECT_EQ(peer.requests().size(), 1);
    // A finished call must leave no timer behind on the clock.
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_TRUE(notices->texts.isEmpty());
}

TEST_F(AuthUtilTest, AfterUpdateBaseUrlEveryCallGoesToTheNewAddress)
{
    // The client is deliberately not told of the switch yet, so the first sign-in still goes to
    // the local back end.
    switchApiTo(AppConfig::api(), peer.origin().toString() + QStringLiteral("/tavrin-auth"));
    peer.setFallback(envelope(tokenSet()));
    runTask(auth->getLoginToken(demoLogin()));
    EXPECT_TRUE(peer.requests().isEmpty()) << "the sign-in client keeps its address until told";

    auth->updateBaseUrl();
    runTask(auth->getLoginToken(demoLogin()));
    runTask(auth->exchangeCommunityToken(QStringLiteral("t")));
    // One sign-in and one exchange make two; the sign-in before the update is not among them.
    EXPECT_EQ(peer.requests().size(), 2);
}

} // namespace
} // namespace tavrin
