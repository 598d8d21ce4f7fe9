/*
 * Runs the candle controller against a local HTTP back end to check the request it really sends
 * and the candles it gets back. The page callback records each request body and passes the request
 * on to the API provider; the test then reads both the bodies and the controller's candle list.
 * Loading is asynchronous, so each check of results waits for the controller's own loading flag to
 * fall.
 */
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/utils/demo_user_http_fixture.h"
#include "app/utils/async/detached_task.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The candle controller against the local back end, on the virtual clock.
class KLineLogicBackendTest : public test::DemoUserHttpFixture {
protected:
    void SetUp() override
    {
        DemoUserHttpFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before http is used.
        if (HasFatalFailure())
            return;
        api = std::make_unique<ApiProvider>(http.get());
    }

    std::shared_ptr<KLineLogic> make(KlineTypeEnum period)
    {
        KLineLogic::Services services;
        services.requestPage = [this](KlineRequestDTO request) -> QCoro::Task<QList<KlineResponseDTO>> {
            // Recorded before the await, so the count is of requests sent, whether or not they
            // were answered.
            bodies.push_back(request.toJson());
            const auto answer = co_await api->marketGetKlineList(request);
            co_return answer.data;
        };
        services.requestStudies = [](const KLineListPtr &, const std::vector<int> &) {};
        services.registry = &registry;
        services.syncSubscriptions = [] {};
        return std::make_shared<KLineLogic>(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")}, KLineLogic::Options{period},
                                            services);
    }

    std::unique_ptr<ApiProvider> api;
    MarketSubscriptionRegistry registry;
    std::vector<JsonObject> bodies;
};

TEST_F(KLineLogicBackendTest, FirstPageAsksForTheNewestCandlesAndPagesBack)
{
    const auto logic = container.put(make(KlineTypeEnum::oneHour));
    ASSERT_TRUE(test::waitUntil([&] { return !logic->loading().value(); }));
    ASSERT_EQ(bodies.size(), 1u);
    // This refers into bodies, which may move its elements when the next request is recorded, so
    // it is read only before paging starts.
    const JsonObject &first = bodies[0];
    EXPECT_EQ(first.keys().join(u','), QStringLiteral("market,ticker,interval,startTime,limit"));
    EXPECT_EQ(first.value(u"market"), JsonValue(0));
    EXPECT_EQ(first.value(u"ticker"), JsonValue("EURUSD"));
    EXPECT_EQ(first.value(u"interval"), JsonValue("1h"));
    ASSERT_TRUE(first.value(u"startTime").isString());
    EXPECT_LE(std::abs(first.value(u"startTime").toString().toLongLong() - clock.nowMs()), 5000);
    EXPECT_EQ(first.value(u"limit"), JsonValue(200));

    const KLineList &candles = *logic->candles().value();
    ASSERT_EQ(candles.size(), 200u);
    // 200 hourly candles reach back more than eight days, so a weekend lies within them and must
    // have its candles too.
    for (std::size_t i = 1; i < candles.size(); ++i)
        EXPECT_EQ(candles[i]->time - candles[i - 1]->time, 3'600'000) << i;
    EXPECT_EQ(candles.back()->time % 3'600'000, 0);
    EXPECT_LE(candles.back()->time, clock.nowMs());

    const qint64 oldest = candles.front()->time;
    logic->loadMoreKline(false);
    ASSERT_TRUE(test::waitUntil([&] { return !logic->isLoadingMore(); }));
    ASSERT_EQ(bodies.size(), 2u);
    // One millisecond before the oldest candle, so the next page does not bring that candle again.
    EXPECT_EQ(bodies[1].value(u"startTime"), JsonValue(QString::number(oldest - 1)));
    EXPECT_EQ(logic->candles().value()->size(), 400u);
    // The older page goes in front: index 199 is its newest candle, and the former oldest one now
    // sits at 200.
    EXPECT_EQ(logic->candles().value()->at(199)->time, oldest - 3'600'000);
}

} // namespace
} // namespace tavrin
