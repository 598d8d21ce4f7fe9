#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/http_util.h"
#include "backend/scripted/stalled_handshake_listener.h"

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::start;
using test::waitUntil;

// The application API's client against the scripted peer, which never
// answers unless told otherwise.
class HttpUtilRetryTest : public test::HttpFixture {
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        http = std::make_unique<HttpUtil>(environment);
        http->client().setBaseUrl(peerBase());
        http->client().addEventListener(listener);
        peer.setFallback(ScriptedReply::json(200, JsonObject{{QStringLiteral("code"), 0}}).stallingBeforeAnswer());
    }

    HttpRequestOptions post(bool noRetry = false, bool silent = false) const
    {
        HttpRequestOptions options;
        options.method = "POST";
        options.path = QStringLiteral("/app-api/v1/market/ticker-list");
        options.body = JsonObject{{QStringLiteral("page"), 1}};
        options.extra.noRetry = noRetry;
        options.extra.silentError = silent;
        return options;
    }

    // Waits until attempt n (from 1) has been sent, then moves time on.
    void afterSent(qsizetype attempt, std::chrono::milliseconds duration)
    {
        // The peer must have read the attempt too: a time-out that fires
        // before it did would abort a request it never recorded.
        ASSERT_TRUE(waitUntil([&] { return listener->sent.size() >= attempt && peer.requests().size() >= attempt; }));
        clock.advanceBy(duration);
    }

    std::shared_ptr<test::RecordingListener> listener = std::make_shared<test::RecordingListener>();
    std::unique_ptr<HttpUtil> http;
};

// A request as the operations send it: a POST with a JSON body, a POST
// without a body, a GET.
struct RequestShape {
    const char *name;
    QByteArray method;
    bool withBody;
};

void PrintTo(const RequestShape &c, std::ostream *out) { *out << c.name; }

class HttpUtilTimeOutTest : public HttpUtilRetryTest, public ::testing::WithParamInterface<RequestShape> {
protected:
    HttpRequestOptions request() const
    {
        HttpRequestOptions options = post();
        options.method = GetParam().method;
        if (!GetParam().withBody)
            options.body = {};
        return options;
    }
};

// Every shape gets the same limits: five seconds without an answer once
// the request is written, ten without a connection.
TEST_P(HttpUtilTimeOutTest, ReceiveTimeOutsAreSentAgainAfterHalfOneAndTwoSeconds)
{
    auto call = start(http->client().send(request()));
    afterSent(1, 5000ms);
    clock.advanceBy(500ms);
    afterSent(2, 5000ms);
    clock.advanceBy(1000ms);
    afterSent(3, 5000ms);
    clock.advanceBy(2000ms);
    afterSent(4, 5000ms);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));

    const HttpFailure failure = call.failure<HttpFailure>();
    EXPECT_EQ(failure.kind(), HttpFailureKind::receiveTimeout);
    EXPECT_TRUE(waitUntil([&] { return peer.requests().size() == 4; }));
    ASSERT_EQ(listener->failed.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(listener->sent[i], listener->started[i]) << "attempt " << i + 1;
        EXPECT_EQ(listener->failed[i] - listener->sent[i], 5000) << "attempt " << i + 1;
        EXPECT_EQ(listener->failureKinds[i], HttpFailureKind::receiveTimeout);
    }
    EXPECT_EQ(listener->started[1] - listener->failed[0], 500);
    EXPECT_EQ(listener->started[2] - listener->failed[1], 1000);
    EXPECT_EQ(listener->started[3] - listener->failed[2], 2000);
    EXPECT_EQ(notices->texts, QStringList{QStringLiteral("api_receiveTimeout")});
    EXPECT_EQ(notices->durations, QList<std::chrono::milliseconds>{3000ms});

    // The head is the usual one: a POST always states its length.
    const ScriptedRequest &sent = peer.requests().first();
    EXPECT_EQ(sent.method, GetParam().method);
    EXPECT_EQ(sent.body.isEmpty(), !GetParam().withBody);
    EXPECT_EQ(sent.headerCount("Content-Length"), GetParam().method == "POST" ? 1 : 0);
    if (GetParam().method == "POST") {
        EXPECT_EQ(sent.header("Content-Length"), QByteArray::number(sent.body.size()));
    }
}

TEST_P(HttpUtilTimeOutTest, ConnectionTimeOutsAreRetriedWithoutEverConnecting)
{
    StalledHandshakeListener stalled;
    ASSERT_NE(test::runTask(stalled.listenOnLoopback()), 0);
    http->client().setBaseUrl(stalled.origin().toString());

    auto call = start(http->client().send(request()));
    for (const auto wait : {500ms, 1000ms, 2000ms}) {
        clock.advanceBy(10000ms);
        clock.advanceBy(wait);
    }
    clock.advanceBy(10000ms);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));

    EXPECT_EQ(call.failure<HttpFailure>().kind(), HttpFailureKind::connectionTimeout);
    ASSERT_EQ(listener->started.size(), 4);
    EXPECT_TRUE(listener->sent.isEmpty());
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(listener->failed[i] - listener->started[i], 10000);
    EXPECT_EQ(listener->started[3] - listener->started[0], 3 * 10000 + 500 + 1000 + 2000);
    EXPECT_EQ(notices->texts, QStringList{QStringLiteral("api_connectionTimeout")});
}

INSTANTIATE_TEST_SUITE_P(Shapes, HttpUtilTimeOutTest,
                         ::testing::Values(RequestShape{"PostWithBody", "POST", true},
                                           RequestShape{"PostWithoutBody", "POST", false},
                                           RequestShape{"Get", "GET", false}),
                         [](const ::testing::TestParamInfo<RequestShape> &info) { return std::string(info.param.name); });

TEST_F(HttpUtilRetryTest, AnAnswerToARetryIsTheCallersAnswer)
{
    const ScriptedReply answer = ScriptedReply::json(200, JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), true}});
    peer.enqueue(answer.stallingBeforeAnswer());
    peer.enqueue(answer);

    auto call = start(http->client().send(post()));
    afterSent(1, 5000ms);
    clock.advanceBy(500ms);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));

    const HttpResponse response = call.value();
    EXPECT_EQ(response.data.toObject().value(u"data"), JsonValue(true));
    EXPECT_EQ(response.request.extra.retryCount, 1);
    EXPECT_EQ(peer.requests().size(), 2);
    EXPECT_TRUE(notices->texts.isEmpty());
}

struct SingleAttempt {
    const char *name;
    ScriptedReply reply;
    bool noRetry;
    bool silent;
    HttpFailureKind kind;
    QStringList notices;
    std::chrono::milliseconds wait = 5000ms; // after the request was sent
};

void PrintTo(const SingleAttempt &c, std::ostream *out) { *out << c.name; }

class HttpUtilSingleAttemptTest : public HttpUtilRetryTest, public ::testing::WithParamInterface<SingleAttempt> {};

// Failures that are never sent again: a time-out of a request marked
// "noRetry" (also a body that stalls half-way), and a connection that
// closes in the middle of the body.
TEST_P(HttpUtilSingleAttemptTest, FailsAfterOneAttempt)
{
    const SingleAttempt &c = GetParam();
    peer.setFallback(c.reply);
    auto call = start(http->client().send(post(c.noRetry, c.silent)));
    afterSent(1, c.wait);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));

    EXPECT_EQ(call.failure<HttpFailure>().kind(), c.kind);
    EXPECT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_EQ(notices->texts, c.notices);
}

const ScriptedReply longAnswer =
    ScriptedReply::json(200, JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), QString(200, QLatin1Char('x'))}});

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpUtilSingleAttemptTest,
    ::testing::Values(
        SingleAttempt{"NoRetry", longAnswer.stallingBeforeAnswer(), true, false, HttpFailureKind::receiveTimeout,
                      {QStringLiteral("api_receiveTimeout")}},
        SingleAttempt{"NoRetrySilent", longAnswer.stallingBeforeAnswer(), true, true, HttpFailureKind::receiveTimeout, {}},
        SingleAttempt{"StallInBody", longAnswer.stallingInBody(20), true, false, HttpFailureKind::receiveTimeout,
                      {QStringLiteral("api_receiveTimeout")}},
        SingleAttempt{"ClosedInBody", longAnswer.closingInBody(20), false, false, HttpFailureKind::connectionError,
                      {QStringLiteral("api_connectionError")}, 0ms}),
    [](const ::testing::TestParamInfo<SingleAttempt> &info) { return std::string(info.param.name); });

TEST_F(HttpUtilRetryTest, ASignOutDuringTheRetryWaitEndsTheRequestSilently)
{
    signIn();
    auto call = start(http->client().send(post()));
    afterSent(1, 5000ms);
    users->removeUserInfo();
    clock.advanceBy(500ms);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));

    const HttpFailure failure = call.failure<HttpFailure>();
    EXPECT_EQ(failure.kind(), HttpFailureKind::cancel);
    EXPECT_EQ(failure.errorText(), QStringLiteral("Account session changed"));
    EXPECT_TRUE(failure.request().extra.accountSessionExpired);
    EXPECT_EQ(peer.requests().size(), 1);
    EXPECT_TRUE(notices->texts.isEmpty());
    EXPECT_EQ(appState->signOuts, 0);
}

} // namespace
} // namespace tavrin
