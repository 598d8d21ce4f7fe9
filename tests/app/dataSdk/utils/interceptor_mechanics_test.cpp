#include "app/dataSdk/utils/error_interceptor.h"
#include "app/dataSdk/utils/http_client.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/queued_http_interceptor.h"

#include <functional>
#include <utility>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::start;

class InterceptorMechanicsTest : public test::HttpFixture {
protected:
    std::shared_ptr<HttpClient> client = HttpClient::create({});
};

// Holds each request for a while inside its turn.
class SlowInterceptor : public QueuedHttpInterceptor {
public:
    QStringList trace;

protected:
    QCoro::Task<HttpInterceptorResult> onQueuedRequest(HttpRequestOptions &options, HttpClient &) override
    {
        trace << QStringLiteral("enter ") + options.path;
        co_await Clock::current().delay(10ms);
        trace << QStringLiteral("leave ") + options.path;
        co_return HttpInterceptorResult::next();
    }
};

TEST_F(InterceptorMechanicsTest, AQueuedInterceptorLetsOneRequestThroughAtATimeInArrivalOrder)
{
    SlowInterceptor queued;
    HttpRequestOptions a, b, c;
    a.path = QStringLiteral("a");
    b.path = QStringLiteral("b");
    c.path = QStringLiteral("c");
    auto first = start(queued.onRequest(a, *client));
    auto second = start(queued.onRequest(b, *client));
    auto third = start(queued.onRequest(c, *client));
    for (int i = 0; i < 3; ++i)
        clock.advanceBy(10ms);

    EXPECT_TRUE(first.done() && second.done() && third.done());
    EXPECT_EQ(queued.trace, (QStringList{QStringLiteral("enter a"), QStringLiteral("leave a"), QStringLiteral("enter b"),
                                         QStringLiteral("leave b"), QStringLiteral("enter c"), QStringLiteral("leave c")}));
}

TEST_F(InterceptorMechanicsTest, ASendTimeOutIsNeverRetried)
{
    ErrorInterceptor interceptor(3, 500, environment);
    HttpFailure failure(HttpFailureKind::sendTimeout, HttpRequestOptions{});
    const HttpInterceptorResult result = test::runTask(interceptor.onError(failure, *client));

    EXPECT_EQ(result.action, HttpInterceptorResult::Action::reject);
    EXPECT_EQ(result.failure->kind(), HttpFailureKind::sendTimeout);
    EXPECT_EQ(result.failure->request().extra.retryCount, 0);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_EQ(notices->texts, QStringList{QStringLiteral("api_sendTimeout")});
}

// Waits, then fails the request and lets the error interceptors answer it.
class WaitThenRejectInterceptor : public HttpInterceptor {
public:
    std::function<void()> whileWaiting;

    QCoro::Task<HttpInterceptorResult> onRequest(HttpRequestOptions &options, HttpClient &) override
    {
        co_await Clock::current().delay(10ms);
        if (whileWaiting)
            std::exchange(whileWaiting, {})();
        co_return HttpInterceptorResult::reject(HttpFailure(HttpFailureKind::connectionError, options), true);
    }
};

// Answers every failure with an empty 200, counting what it saw.
class RescuingInterceptor : public HttpInterceptor {
public:
    int requests = 0;
    int errors = 0;

    QCoro::Task<HttpInterceptorResult> onRequest(HttpRequestOptions &, HttpClient &) override
    {
        ++requests;
        co_return HttpInterceptorResult::next();
    }
    QCoro::Task<HttpInterceptorResult> onError(HttpFailure &failure, HttpClient &) override
    {
        ++errors;
        HttpResponse answer;
        answer.status = 200;
        answer.request = failure.request();
        co_return HttpInterceptorResult::resolve(std::move(answer));
    }
};

TEST_F(InterceptorMechanicsTest, InterceptorsAddedDuringARequestJoinFromTheNextRequestOn)
{
    auto waiting = std::make_shared<WaitThenRejectInterceptor>();
    client->addInterceptor(waiting);
    std::vector<std::shared_ptr<RescuingInterceptor>> added;
    // Many, so that the client's list grows into new storage while the
    // request walks it.
    waiting->whileWaiting = [&] {
        for (int i = 0; i < 64; ++i) {
            added.push_back(std::make_shared<RescuingInterceptor>());
            client->addInterceptor(added.back());
        }
    };

    auto during = start(client->send(HttpRequestOptions{}));
    clock.advanceBy(10ms);
    ASSERT_TRUE(during.done());
    EXPECT_EQ(during.failure<HttpFailure>().kind(), HttpFailureKind::connectionError);
    ASSERT_EQ(added.size(), 64u);
    EXPECT_EQ(added.front()->requests + added.front()->errors, 0);

    auto next = start(client->send(HttpRequestOptions{}));
    clock.advanceBy(10ms);
    ASSERT_TRUE(next.done());
    EXPECT_EQ(next.value().status, 200);
    EXPECT_EQ(added.front()->errors, 1) << "the first added interceptor answers the failure";
    EXPECT_EQ(added.back()->errors, 0) << "the ones after it are skipped";
}

} // namespace
} // namespace tavrin
