#include "app/dataSdk/utils/error_interceptor.h"
#include "app/dataSdk/utils/http_client.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/queued_http_interceptor.h"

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

} // namespace
} // namespace tavrin
