#include "app/data/providers/api_operation_cases.h"
#include "app/data/providers/api_provider_fixture.h"
#include "app/dataSdk/utils/http_failure.h"

#include <functional>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::OperationCase;
using test::start;
using test::waitUntil;

// The client against the scripted peer, which reads every request and
// answers none unless told otherwise; time runs on the virtual clock.
class ApiProviderResendFixture : public test::ApiProviderFixture {
protected:
    void SetUp() override
    {
        ApiProviderFixture::SetUp();
        http->client().setBaseUrl(peerBase());
        http->client().addEventListener(listener);
        peer.setFallback(refusal.stallingBeforeAnswer());
    }

    // Waits until attempt n (from 1) has been sent, then moves time on.
    void afterSent(qsizetype attempt, std::chrono::milliseconds duration)
    {
        // The peer must have read the attempt too: a time-out that fires
        // before it did would abort a request it never recorded.
        ASSERT_TRUE(waitUntil([&] { return listener->sent.size() >= attempt && peer.requests().size() >= attempt; }));
        clock.advanceBy(duration);
    }

    // Shows that the peer saw no attempt beyond the first `count`: one more
    // request of the same client goes out and is answered, and it is the
    // peer's next one (an attempt started before it would have come first).
    void expectOnlyAttemptsBeforeALaterRequest(qsizetype count)
    {
        const OperationCase &later = test::operationCases().front();
        peer.enqueue(refusal);
        auto call = start(later.call(provider));
        ASSERT_TRUE(waitUntil([&] { return call.done(); }));
        ASSERT_EQ(peer.requests().size(), count + 1);
        EXPECT_TRUE(peer.requests().back().target.startsWith(QByteArray("/tavrin-bff-app") + later.path.toLatin1()))
            << peer.requests().back().target.constData();
    }

    const ScriptedReply refusal = ScriptedReply::json(
        200, JsonObject{{QStringLiteral("code"), 500}, {QStringLiteral("msg"), QStringLiteral("Refused")}});
    std::shared_ptr<test::RecordingListener> listener = std::make_shared<test::RecordingListener>();
};

using OrderCall = std::function<QCoro::Task<ApiBaseResponseModel<bool>>(const ApiProvider &, bool silentError)>;

struct OrderCase {
    const char *name;
    OrderCall call;
    bool silentError;
};

void PrintTo(const OrderCase &c, std::ostream *out)
{
    *out << c.name;
}

class ApiProviderOrderResendTest : public ApiProviderResendFixture, public ::testing::WithParamInterface<OrderCase> {};

// An order, a close or a stop change that timed out may have reached the
// server: it fails at once and is never sent a second time, with or
// without the caller's silence (which only hides the notice).
TEST_P(ApiProviderOrderResendTest, IsSentOnceAfterAReceiveTimeOut)
{
    const OrderCase &c = GetParam();
    auto call = start(c.call(provider, c.silentError));
    afterSent(1, 5000ms);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    EXPECT_EQ(call.failure<HttpFailure>().kind(), HttpFailureKind::receiveTimeout);

    clock.advanceBy(500ms + 1000ms + 2000ms);
    EXPECT_EQ(listener->started.size(), 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_EQ(notices->texts, c.silentError ? QStringList() : QStringList{QStringLiteral("api_receiveTimeout")});
    expectOnlyAttemptsBeforeALaterRequest(1);
}

const CreateOrderDTOO anOrder{};
const OrderCloseDTO aClose{};
const OrderUpdateDTO aStopChange{};

INSTANTIATE_TEST_SUITE_P(
    Orders, ApiProviderOrderResendTest,
    ::testing::Values(
        OrderCase{"CreateOrder", [](const ApiProvider &p, bool silent) { return p.orderCreateOrder(anOrder, silent); },
                  false},
        OrderCase{"CreateOrderSilent",
                  [](const ApiProvider &p, bool silent) { return p.orderCreateOrder(anOrder, silent); }, true},
        OrderCase{"CloseOrder", [](const ApiProvider &p, bool silent) { return p.orderCloseOrder(aClose, silent); },
                  false},
        OrderCase{"CloseOrderSilent", [](const ApiProvider &p, bool silent) { return p.orderCloseOrder(aClose, silent); },
                  true},
        OrderCase{"ModifyStopProfitLoss",
                  [](const ApiProvider &p, bool silent) { return p.orderModifyStopProfitLoss(aStopChange, silent); },
                  false},
        OrderCase{"ModifyStopProfitLossSilent",
                  [](const ApiProvider &p, bool silent) { return p.orderModifyStopProfitLoss(aStopChange, silent); },
                  true}),
    [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

class ApiProviderResendTest : public ApiProviderResendFixture, public ::testing::WithParamInterface<OperationCase> {};

// After a receive time-out, an operation whose effect must not happen
// twice fails after its one attempt; every other one is sent again half a
// second later (here the second attempt is refused, which ends the call).
TEST_P(ApiProviderResendTest, IsSentAgainAfterAReceiveTimeOutOnlyWhenRepeatable)
{
    const OperationCase &c = GetParam();
    peer.enqueue(refusal.stallingBeforeAnswer());
    peer.enqueue(refusal);
    auto call = start(c.call(provider));
    afterSent(1, 5000ms);
    if (c.resendable)
        clock.advanceBy(500ms);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));

    const HttpFailure failure = call.failure<HttpFailure>();
    if (c.resendable) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::badResponse);
        ASSERT_EQ(peer.requests().size(), 2);
        EXPECT_EQ(peer.requests()[1].target, peer.requests()[0].target);
        EXPECT_EQ(peer.requests()[1].body, peer.requests()[0].body);
    } else {
        EXPECT_EQ(failure.kind(), HttpFailureKind::receiveTimeout);
        clock.advanceBy(500ms);
        expectOnlyAttemptsBeforeALaterRequest(1);
    }
    ASSERT_FALSE(peer.requests().isEmpty());
    EXPECT_TRUE(peer.requests()[0].target.startsWith(QByteArray("/tavrin-bff-app") + c.path.toLatin1()))
        << peer.requests()[0].target.constData();
}

// Every operation, those without a body (a GET among them) included.
INSTANTIATE_TEST_SUITE_P(Catalogue, ApiProviderResendTest, ::testing::ValuesIn(test::operationCases()),
                         [](const ::testing::TestParamInfo<OperationCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
