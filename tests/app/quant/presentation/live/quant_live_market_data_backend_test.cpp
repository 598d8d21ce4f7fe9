#include "app/quant/presentation/live/quant_live_market_data.h"

#include "app/data/providers/api_provider.h"
#include "app/quant/adapters/broker/broker_backend_fixture.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The feed over the local back end's candles, whose clock is the test's
// virtual one.
class QuantLiveMarketDataBackendTest : public test::BrokerBackendFixture {
protected:
    QString pollFailure(QuantLiveMarketData &feed, QuantLiveEventGroups *groups = nullptr)
    {
        try {
            QuantLiveEventGroups got = test::runTask(feed.poll());
            if (groups)
                *groups = std::move(got);
        } catch (const StateError &error) {
            return error.message();
        }
        return {};
    }
};

TEST_F(QuantLiveMarketDataBackendTest, BarsOfTheBackEndAreFollowedInVirtualTime)
{
    const qint64 start = clock.nowMs(); // a whole hour
    clock.advanceBy(5s);
    QuantLiveMarketData feed(QuantLiveMarketData::apiFetch(api), 2,
                             {{QStringLiteral("live.0"), QStringLiteral("BTCUSDT"), QStringLiteral("1m")},
                              {QStringLiteral("live.1"), QStringLiteral("BTCUSDT"), QStringLiteral("10m")}});
    const QuantLiveEventGroups warm = test::runTask(feed.warmup());
    ASSERT_GT(warm.size(), 100);
    EXPECT_EQ(warm.last().first().timeMs, start);
    EXPECT_EQ(warm.last().size(), 2); // the minute and the ten minutes closing at the hour
    const QList<test::BrokerCall> calls = callsOf(QStringLiteral("market/kline-list"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls.at(0).silenced);
    EXPECT_EQ(calls.at(1).body.toObject().value(u"interval").toString(), QStringLiteral("1m"));

    clock.advanceBy(57s); // the bar of the first minute closed 2 s ago
    QuantLiveEventGroups groups;
    EXPECT_EQ(pollFailure(feed, &groups), QString());
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().first().timeMs, start + 60'000);
    EXPECT_EQ(groups.first().first().stream, QStringLiteral("live.0"));
    EXPECT_EQ(callsOf(QStringLiteral("market/kline-list")).last().body.toObject().value(u"limit"), JsonValue(30));

    clock.advanceBy(2min); // two more minutes closed: nothing is back-filled
    EXPECT_EQ(pollFailure(feed), QStringLiteral("BTCUSDT / 1m 行情中断或过期，未补下历史订单"));
}

} // namespace
} // namespace tavrin
