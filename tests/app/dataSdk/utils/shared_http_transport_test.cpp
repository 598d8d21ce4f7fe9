/*
 * Drives SharedHttpTransport against a scripted HTTP peer to pin down its handling of 401 answers,
 * provider headers, streams, a slow body and a broken connection. Replies are queued on the peer
 * before the call, and the transport then runs the function from get() for each attempt with the
 * headers it has merged. The queue order is the order of attempts: the first reply answers the
 * first request and the next one the repeat after a recovery. The requests the peer recorded, and
 * counters captured by the callbacks, show what really happened.
 */
#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/shared_http_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <ostream>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::start;
using test::waitUntil;

const ScriptedReply unauthorised = ScriptedReply::json(401, JsonObject{{QStringLiteral("error"), "expired"}});
const ScriptedReply ok = ScriptedReply::json(200, JsonObject{{QStringLiteral("ok"), true}});

class SharedHttpTransportTest : public test::HttpFixture {
protected:
    // The returned function holds its own copy of the URL and builds a new request per call, so
    // the transport can run it again for a repeat attempt.
    SharedHttpTransport::RequestFunction get() const
    {
        const QUrl url = peer.origin().resolved(QUrl(QStringLiteral("/community/feed")));
        return [url](QNetworkAccessManager &client, const HttpHeaders &headers) {
            QNetworkRequest request(url);
            // The headers must be copied onto the request here, because the transport passes them
            // only as an argument; the header checks below depend on it.
            for (const auto &[name, value] : headers.entries())
                request.setRawHeader(name, value);
            return client.get(request);
        };
    }
};

// One row of the recovery table. The status is the one the caller finally gets, attempts counts
// requests at the peer, and recoveries counts runs of the recovery itself, not of the preparer
// that makes it.
struct Recovery {
    const char *name;
    QList<ScriptedReply> replies;
    bool hasPreparer;
    bool recovers;
    int attempts;
    int status;
    int recoveries;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const Recovery &c, std::ostream *out) { *out << c.name; }

class SharedHttpRecoveryTest : public SharedHttpTransportTest, public ::testing::WithParamInterface<Recovery> {};

TEST_P(SharedHttpRecoveryTest, RecoversOnceFrom401)
{
    const Recovery &c = GetParam();
    for (const ScriptedReply &reply : c.replies)
        peer.enqueue(reply);
    int preparations = 0;
    int recoveries = 0;
    QList<int> hooked;
    SharedHttpTransport::RecoveryPreparer preparer;
    if (c.hasPreparer) {
        // The preparer and the recovery it returns are counted apart, since preparing one does not
        // mean that it runs.
        preparer = [&, recovers = c.recovers] {
            ++preparations;
            return SharedHttpTransport::Recovery([&recoveries, recovers]() -> QCoro::Task<bool> {
                ++recoveries;
                co_return recovers;
            });
        };
    }
    SharedHttpTransport::Options options;
    options.onResponse = [&hooked](const SharedHttpResponse &response) -> QCoro::Task<void> {
        hooked << response.status;
        co_return;
    };
    SharedHttpTransport transport({}, preparer, options);

    const SharedHttpResponse response = runTask(transport.send(get()));
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(peer.requests().size(), c.attempts);
    // The preparer runs once per send, even when the first answer is 200 and no recovery follows,
    // and it is not run again for the repeat.
    EXPECT_EQ(preparations, c.hasPreparer ? 1 : 0);
    EXPECT_EQ(recoveries, c.recoveries);
    // The hook sees the final response alone: with the replies 401 and 200 the list is {200},
    // without the 401 that set off the recovery.
    EXPECT_EQ(hooked, QList<int>{c.status});
}

// RepeatedOnce queues 401, 401 and 200 but expects two attempts and status 401. The third reply is
// there to expose a second recovery, which would turn the result into 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedHttpRecoveryTest,
    ::testing::Values(Recovery{"NoPreparer", {unauthorised}, false, false, 1, 401, 0},
                      Recovery{"RecoveryDeclines", {unauthorised}, true, false, 1, 401, 1},
                      Recovery{"RepeatedOnce", {unauthorised, unauthorised, ok}, true, true, 2, 401, 1},
                      Recovery{"RepeatSucceeds", {unauthorised, ok}, true, true, 2, 200, 1},
                      Recovery{"SuccessNeedsNoRecovery", {ok}, true, true, 1, 200, 0}),
    [](const ::testing::TestParamInfo<Recovery> &info) { return std::string(info.param.name); });

TEST_F(SharedHttpTransportTest, ProviderHeadersReplaceTheCallersAtEveryAttempt)
{
    peer.enqueue(unauthorised);
    peer.enqueue(ok);
    QByteArray token = "Bearer old";
    // Both callbacks share the token by reference, so the header changes on the repeat only if the
    // provider is asked again after the recovery.
    SharedHttpTransport transport([&token] { return std::optional<HttpHeaders>(HttpHeaders{{"Authorization", token}}); },
                                  [&token] {
                                      return SharedHttpTransport::Recovery([&token]() -> QCoro::Task<bool> {
                                          token = "Bearer new";
                                          co_return true;
                                      });
                                  });

    // The caller's lower-case "authorization" must give way to the provider's "Authorization". A
    // case-sensitive merge would send both, and the header count of 1 would fail.
    const SharedHttpResponse response =
        runTask(transport.send(get(), {{"authorization", "Bearer caller"}, {"X-Caller", "1"}}));
    EXPECT_EQ(response.bodyBytes, R"({"ok":true})");
    ASSERT_EQ(peer.requests().size(), 2);
    EXPECT_EQ(peer.requests()[0].header("Authorization"), "Bearer old");
    EXPECT_EQ(peer.requests()[1].header("Authorization"), "Bearer new");
    for (const ScriptedRequest &request : peer.requests()) {
        EXPECT_EQ(request.headerCount("Authorization"), 1);
        EXPECT_EQ(request.header("X-Caller"), "1");
    }
}

TEST_F(SharedHttpTransportTest, AStreamIsOpenedAgainAfterRecoveryAndLeftUnread)
{
    peer.enqueue(unauthorised);
    // The first event, "data: 1" with its two line breaks, is 9 bytes long, so the body stalls
    // exactly between the two events.
    peer.enqueue(ScriptedReply::answer(200, "text/event-stream", "data: 1\n\ndata: 2\n\n").stallingInBody(9));
    SharedHttpTransport transport({}, [] { return SharedHttpTransport::Recovery([]() -> QCoro::Task<bool> { co_return true; }); });

    // The caller asks for JSON on purpose: the stream must replace that Accept value, not add a
    // second one.
    const std::unique_ptr<StreamedHttpResponse> stream =
        runTask(transport.openStream(get(), {{"Accept", "application/json"}}));
    EXPECT_EQ(stream->status(), 200);
    ASSERT_TRUE(waitUntil([&] { return stream->body()->bytesAvailable() >= 9; }));
    EXPECT_EQ(stream->body()->readAll(), "data: 1\n\n");
    ASSERT_EQ(peer.requests().size(), 2);
    for (const ScriptedRequest &request : peer.requests()) {
        EXPECT_EQ(request.headerCount("Accept"), 1);
        EXPECT_EQ(request.header("Accept"), "text/event-stream");
    }
}

TEST_F(SharedHttpTransportTest, ABodySlowerThanTwentySecondsFailsDespiteItsStatus)
{
    peer.setFallback(ScriptedReply::answer(200, "application/json", R"({"items":[1,2,3]})").stallingInBody(4));
    // A QPointer turns null when the reply is deleted, so the polling below cannot touch a dead
    // object.
    QPointer<QNetworkReply> reply;
    const SharedHttpTransport::RequestFunction request = get();
    SharedHttpTransport transport;
    auto call = start(transport.send([&](QNetworkAccessManager &client, const HttpHeaders &headers) {
        reply = request(client, headers);
        return reply.data();
    }));
    // The body's time starts with the head.
    ASSERT_TRUE(waitUntil([&] { return reply && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); }));
    // The test moves the clock itself: 19999 ms leave the call pending and 1 ms more reaches the
    // limit of 20000 ms.
    clock.advanceBy(19999ms);
    EXPECT_FALSE(call.done());
    clock.advanceBy(1ms);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    EXPECT_EQ(call.failure<HttpFailure>().kind(), HttpFailureKind::receiveTimeout);
}

TEST_F(SharedHttpTransportTest, ConnectionFailuresReachTheCaller)
{
    // A fallback answers every request, so a repeated attempt would meet the same broken reply.
    peer.setFallback(ok.closingInBody(0));
    SharedHttpTransport transport;
    EXPECT_THROW(runTask(transport.send(get())), HttpFailure);
    // After close() the same call ends in a StateError and no longer in an HttpFailure.
    transport.close();
    EXPECT_THROW(runTask(transport.send(get())), StateError);
}

} // namespace
} // namespace tavrin
