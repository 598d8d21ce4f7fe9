/*
 * Checks what the application API's client makes of unwelcome answers: the failure it throws, the
 * notice it shows, and whether the session and the route change. A route added to the local back
 * end counts each request, runs an optional hook, keeps the request and returns whatever answer
 * the test has set. Tests set the answer and the session first, send, and then read the recorders.
 * Because the hook runs while the client is still waiting, it can change the session between a
 * request and its answer.
 */
#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/utils/request_headers.h"
#include "app/utils/async/detached_task.h"
#include "backend/server/backend_response.h"
#include "support/log_capture.h"

#include <ostream>

namespace tavrin {
namespace {

using test::runTask;

// This is the path as the back end sees it. The requests name only the part from /app-api on,
// since the client's base address supplies the prefix.
const QString answerPath = QStringLiteral("/tavrin-bff-app/app-api/v1/scripted/answer");

// The application API's client against the local back end, whose test
// route answers what the test chose.
class HttpUtilErrorsTest : public test::HttpFixture {
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        // The handler reads the fixture's members each time it is called, so a test may change the
        // answer or the hook between two requests.
        backend.routes().add("POST", answerPath, [this](const BackendRequest &request) {
            ++served;
            // Runs before the answer is returned, so whatever it changes is in place when the
            // client receives that answer.
            if (onServe)
                onServe();
            lastRequest = request;
            return answer;
        });
        http = std::make_unique<HttpUtil>(environment);
    }

    // The silent flag travels with this one request, unlike the silent sections, which cover every
    // request made while they are open.
    HttpRequestOptions post(bool silent = false) const
    {
        HttpRequestOptions options;
        options.method = "POST";
        options.path = QStringLiteral("/app-api/v1/scripted/answer");
        options.extra.silentError = silent;
        return options;
    }

    QCoro::Task<HttpResponse> send(bool silent = false) { return http->client().send(post(silent)); }

    // Code 0 counts as success, so a test that sets no answer of its own gets one that passes.
    BackendResponse answer = BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}});
    std::function<void()> onServe;
    // Holds what arrived over the wire, which can differ from what a crash report says was sent.
    BackendRequest lastRequest;
    int served = 0;
    std::unique_ptr<HttpUtil> http;
};

// The signedIn and route fields describe the state before the request; notices, replacedWith and
// signOuts are the effects expected after it.
struct Business {
    const char *name;
    QByteArray body;
    bool signedIn;
    QString route;
    QStringList notices;
    QStringList replacedWith;
    int signOuts;
    std::optional<qint64> apiCode; // none: the answer passes
};

void PrintTo(const Business &c, std::ostream *out) { *out << c.name; }

class HttpUtilBusinessTest : public HttpUtilErrorsTest, public ::testing::WithParamInterface<Business> {};

TEST_P(HttpUtilBusinessTest, JsonAnswersWithACodeOtherThanZeroFail)
{
    const Business &c = GetParam();
    if (c.signedIn)
        signIn();
    navigation->current = c.route;
    // The status is 200 in every row, so success or failure depends on the body alone.
    answer = BackendResponse{200, "application/json", c.body};

    try {
        const HttpResponse response = runTask(send());
        // A row without an apiCode has to arrive here, and a row with one has to end in the catch
        // block, so a wrong outcome is reported either way.
        EXPECT_FALSE(c.apiCode) << "passed";
        EXPECT_EQ(response.data, Json::parse(QByteArrayView(c.body)));
    } catch (const HttpFailure &failure) {
        // Leaves the test when no code was expected, so the dereference of apiCode further down is
        // reached only with a value.
        ASSERT_TRUE(c.apiCode) << "failed";
        EXPECT_EQ(failure.kind(), HttpFailureKind::badResponse);
        ASSERT_TRUE(failure.apiError());
        EXPECT_EQ(failure.apiError()->code(), *c.apiCode);
        // A business code under status 200 counts as a business rejection and yields the failure's
        // own API error.
        EXPECT_EQ(apiBusinessRejection(failure), failure.apiError());
    }
    EXPECT_EQ(notices->texts, c.notices);
    EXPECT_EQ(navigation->replacedWith, c.replacedWith);
    EXPECT_EQ(appState->signOuts, c.signOuts);
    EXPECT_EQ(served, 1);
}

const QString login = QStringLiteral("/login");
const QString home = QStringLiteral("/home");

// The codes 10010, 10016, 10017 and 10018 each sign out once, yet the route differs. 10016 while
// signed in and 10017 while signed out both lead from /home to /login, 10018 finds /login already
// open, and 10010 while signed out stays on /home. Code 5 only shows a notice. The text "5" is not
// an integer code, so that answer passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpUtilBusinessTest,
    ::testing::Values(
        Business{"CodeWithoutMsg", R"({"code":5})", true, home, {QStringLiteral("Unknown business error")}, {}, 0, 5},
        Business{"Session10017SignedOutElsewhere", R"({"code":10017,"msg":"x"})", false, home, {QStringLiteral("x")},
                 {login}, 1, 10017},
        Business{"Session10018SignedOutOnLogin", R"({"code":10018,"msg":"x"})", false, login, {QStringLiteral("x")}, {},
                 1, 10018},
        Business{"Session10010SignedOut", R"({"code":10010,"msg":"gone"})", false, home, {QStringLiteral("gone")}, {}, 1,
                 10010},
        Business{"Session10016SignedIn", R"({"code":10016,"msg":"gone"})", true, home, {QStringLiteral("gone")}, {login},
                 1, 10016},
        Business{"NoCode", R"({"data":true})", true, home, {}, {}, 0, std::nullopt},
        Business{"CodeZero", R"({"code":0,"data":1})", true, home, {}, {}, 0, std::nullopt},
        Business{"CodeNotAnInteger", R"({"code":"5","msg":"x"})", true, home, {}, {}, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<Business> &info) { return std::string(info.param.name); });

struct Refusal {
    const char *name;
    int status;
    QByteArray contentType;
    QByteArray body;
    bool silent;
    QStringList notices;
    QStringList replacedWith;
    int signOuts;
};

void PrintTo(const Refusal &c, std::ostream *out) { *out << c.name; }

class HttpUtilRefusalTest : public HttpUtilErrorsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HttpUtilRefusalTest, ErrorStatusesShowTheirMessageAndSessionCodesSignOut)
{
    const Refusal &c = GetParam();
    // Every row starts signed in on the default route /home, so a session end shows both as a
    // sign-out and as a move to /login.
    signIn();
    answer = BackendResponse{c.status, c.contentType, c.body};
    // The failure is copied out of the handler so that the checks can follow in a straight line.
    const HttpFailure failure = [&] {
        try {
            runTask(send(c.silent));
        } catch (const HttpFailure &error) {
            return error;
        }
        // The lambda has to yield a failure, so a request that succeeds leaves by this exception,
        // which fails the test.
        throw std::logic_error("the request did not fail");
    }();
    EXPECT_EQ(failure.kind(), HttpFailureKind::badResponse);
    ASSERT_TRUE(failure.response());
    EXPECT_EQ(failure.response()->status, c.status);
    // An error status is not a business rejection, even when its body carries a code.
    EXPECT_FALSE(apiBusinessRejection(failure));
    EXPECT_EQ(notices->texts, c.notices);
    EXPECT_EQ(navigation->replacedWith, c.replacedWith);
    EXPECT_EQ(appState->signOuts, c.signOuts);
    EXPECT_EQ(served, 1) << "an error status is not retried";
}

// With status 401, code 10016 ends the session and shows its message despite the silent flag,
// while 20001 leaves the session alone. When the body offers no message the notice is built from
// the status, as in api_401 or api_502. The silent flag hides the ordinary 502 error entirely.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpUtilRefusalTest,
    ::testing::Values(
        Refusal{"SessionEndEvenWhenSilenced", 401, "application/json", R"({"code":10016,"msg":"expired"})", true,
                {QStringLiteral("expired")}, {login}, 1},
        Refusal{"OtherUnauthorised", 401, "application/json", R"({"code":20001,"msg":"Invalid client"})", false,
                {QStringLiteral("Invalid client")}, {}, 0},
        Refusal{"OtherUnauthorisedWithoutMessage", 401, "application/json", R"({"code":20001})", false, {QStringLiteral("api_401")}, {}, 0},
        Refusal{"SilencedError", 502, "application/json", R"({"msg":"busy"})", true, {}, {}, 0},
        Refusal{"ServerError", 502, "text/html", "<html>bad gateway</html>", false, {QStringLiteral("api_502")}, {}, 0}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(HttpUtilErrorsTest, SilentSectionsHideNoticesOfEveryRequestUntilTheyEnd)
{
    answer = BackendResponse::json(JsonObject{{QStringLiteral("msg"), "busy"}}, 500);
    // The request itself is not marked silent, so only the sections around it can hide its notice.
    const auto failing = [this]() -> QCoro::Task<HttpResponse> { co_return co_await send(); };

    EXPECT_THROW(runTask(HttpUtil::runWithSilentErrors([&]() -> QCoro::Task<HttpResponse> {
                     // Default options ask for no silence, so the true result comes from the open
                     // section.
                     EXPECT_TRUE(HttpUtil::shouldSilenceErrors({}));
                     // Nested sections and a request started from elsewhere.
                     co_return co_await HttpUtil::runWithSilentErrors(failing);
                 })),
                 HttpFailure);
    EXPECT_TRUE(notices->texts.isEmpty());
    // Both sections were left by an exception, and the count must still return to zero or later
    // errors would stay hidden.
    EXPECT_EQ(SilentErrorSections::openCount(), 0);
    EXPECT_FALSE(HttpUtil::shouldSilenceErrors({}));

    // The same request outside the sections shows its notice, which proves that the sections were
    // what hid it before.
    EXPECT_THROW(runTask(failing()), HttpFailure);
    EXPECT_EQ(notices->texts, QStringList{QStringLiteral("busy")});
}

TEST_F(HttpUtilErrorsTest, DeveloperAccountsSeeTheFailingAddress)
{
    signIn();
    // signIn stores the id u-1. It stands second here, so the match cannot rest on the first entry
    // alone.
    environment->setDeveloperAccountIds({QStringLiteral("dev-0"), QStringLiteral("u-1")});
    answer = BackendResponse::json(JsonObject{{QStringLiteral("msg"), "busy"}}, 500);
    EXPECT_THROW(runTask(send()), HttpFailure);
    EXPECT_EQ(notices->texts,
              QStringList{QStringLiteral("busy\n") + AppConfig::api() + QStringLiteral("/app-api/v1/scripted/answer")});
}

TEST_F(HttpUtilErrorsTest, ARequestOfAnEarlierSessionIsNeverSent)
{
    HttpRequestOptions options = post();
    // The stamp does not belong to the present session, so the request must be refused before it
    // reaches the back end.
    options.extra.accountSession = QStringLiteral("stamp of an earlier session");
    try {
        runTask(http->client().send(options));
        ADD_FAILURE() << "sent";
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::cancel);
        EXPECT_EQ(failure.errorText(), QStringLiteral("Account session changed"));
        EXPECT_TRUE(failure.request().extra.noRetry);
        // The options were sent with silentError false, so the flag was raised while the request
        // was being refused.
        EXPECT_TRUE(failure.request().extra.silentError);
        EXPECT_FALSE(failure.response());
    }
    EXPECT_EQ(served, 0);
    EXPECT_TRUE(notices->texts.isEmpty());
}

TEST_F(HttpUtilErrorsTest, AnAnswerArrivingAfterASignInIsDroppedSilently)
{
    // Taken at face value, code 10016 would show "old" and sign the user out, so any handling of
    // the stale answer would be visible below.
    answer = BackendResponse::json(JsonObject{{QStringLiteral("code"), 10016}, {QStringLiteral("msg"), "old"}});
    // The new session begins after the request has arrived and before its answer leaves, so the
    // answer belongs to the session before it.
    onServe = [this] { signIn(QStringLiteral("new-token")); };
    try {
        runTask(send());
        ADD_FAILURE() << "completed";
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.errorText(), QStringLiteral("Account session changed"));
    }
    EXPECT_TRUE(notices->texts.isEmpty());
    EXPECT_EQ(appState->signOuts, 0);
    EXPECT_TRUE(navigation->replacedWith.isEmpty());
}

// Sends the fixture's request and marks its end, however it ends, with
// the failure's text when it failed.
QCoro::Task<void> sendAndMark(QCoro::Task<HttpResponse> sending, bool *ended, QString *failure)
{
    // The destructor runs on a normal return and on an exception alike, so a waiting test is
    // released in both cases. The flag it points to must outlive the coroutine.
    struct Mark {
        bool *ended;
        ~Mark() { *ended = true; }
    } mark{ended};
    try {
        co_await std::move(sending);
    } catch (const HttpFailure &error) {
        *failure = error.errorText();
        // Passed on so that the detached task still sees the failure and can decide whether to log
        // it. The text has been stored by then, before the mark is set.
        throw;
    }
}

// Work nobody awaits whose answer a change of session dropped ends without
// an error line; the same work failing for another reason is still logged.
TEST_F(HttpUtilErrorsTest, UnawaitedWorkDroppedByASessionChangeLogsNoError)
{
    const test::LogCapture log;
    answer = BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}});
    onServe = [this] { signIn(QStringLiteral("new-token")); };
    bool ended = false;
    QString failure;
    // Nobody awaits this work, so the test learns of its end through the flag and of its failure
    // through the copied text.
    startDetached(sendAndMark(send(), &ended, &failure), QStringLiteral("the quote list's first page"));
    ASSERT_TRUE(test::waitUntil([&] { return ended; }));
    EXPECT_EQ(failure, AccountSessionInterceptor::sessionChangedText());
    EXPECT_TRUE(test::LogCapture::lines().isEmpty()) << test::LogCapture::lines().join(u'\n').toStdString();

    // With the hook left in place the next answer would be dropped for a session change too, and
    // the ordinary failure would never occur.
    onServe = nullptr;
    answer = BackendResponse::json(JsonObject{{QStringLiteral("msg"), "down"}}, 503);
    // Still true from the first round; without the reset the next wait would return at once.
    ended = false;
    // Marking the request silent suppresses its notice, but the log line is still expected.
    startDetached(sendAndMark(send(true), &ended, &failure), QStringLiteral("the quote list's first page"));
    ASSERT_TRUE(test::waitUntil([&] { return ended; }));
    ASSERT_EQ(test::LogCapture::lines().size(), 1);
    EXPECT_TRUE(test::LogCapture::lines().constFirst().contains(QLatin1String("the quote list's first page failed")))
        << test::LogCapture::lines().constFirst().toStdString();
}

TEST_F(HttpUtilErrorsTest, CrashReportsCarryNoCredentialsNoBodiesNoQuery)
{
    // Recognisable values are put into the token, the answer, the query, a header and the request
    // body, so that a leak into a report could be traced to its source.
    signIn(QStringLiteral("secret-access"));
    answer = BackendResponse::json(JsonObject{{QStringLiteral("msg"), "secret-body"}}, 503);
    HttpRequestOptions options = post();
    options.queryParameters = {{QStringLiteral("email"), QStringLiteral("a@b.c")}};
    options.headers.set("otp-token", "secret-otp");
    options.body = JsonObject{{QStringLiteral("password"), "secret-password"}};
    EXPECT_THROW(runTask(http->client().send(options)), HttpFailure);

    ASSERT_EQ(crashReports->reports.size(), 1);
    const HttpFailedRequestReport &report = crashReports->reports.first();
    EXPECT_EQ(report.status, 503);
    // The address is compared without the email parameter, so a query left in the report would
    // make this fail.
    EXPECT_EQ(report.url.toString(), AppConfig::api() + QStringLiteral("/app-api/v1/scripted/answer"));
    // The header name stays and its value is replaced, while an ordinary header such as User-Agent
    // is reported as it is.
    EXPECT_EQ(report.requestHeaders.value("Authorization"), "[Filtered]");
    EXPECT_EQ(report.requestHeaders.value("otp-token"), "[Filtered]");
    EXPECT_EQ(report.requestHeaders.value("User-Agent"), RequestHeaders::userAgent());
    ASSERT_EQ(crashReports->breadcrumbs.size(), 1);
    EXPECT_EQ(crashReports->breadcrumbs.first().status, 503);
    EXPECT_FALSE(crashReports->breadcrumbs.first().url.hasQuery());
    // The back end did receive the real values, so the filtering touches the report and not the
    // request.
    EXPECT_EQ(lastRequest.header("Authorization"), "Bearer secret-access");
    EXPECT_EQ(lastRequest.header("otp-token"), "secret-otp");
}

} // namespace
} // namespace tavrin
