/*
 * Checks how a live feed turns fetched K-lines and pushed quotes into timed events. A scripted
 * candle source answers each fetch from the request's own start time, while a virtual clock
 * decides which bars are closed, fresh or overdue. For bars, warmup has to run first, because each
 * poll continues from the last close it accepted. Quotes arrive through handleQuote after listen,
 * and poll then only watches for silence. Failures are compared as literal StateError texts, so
 * rewording a message breaks these tests.
 */
#include "app/quant/presentation/live/quant_live_market_data.h"

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kCrypto = 2;
// A whole hour, so that minute and ten-minute buckets start on it.
constexpr qint64 kStart = 1704067200000;

// The broker's K-line list: bars of every period at multiples of it, up to
// now (the newest one still open), minus the open times taken out.
struct FakeKlines {
    // Open times, not close times: taking out kStart removes the bar that would close at kStart +
    // 60,000.
    std::set<qint64> missing;
    QList<KlineRequestDTO> requests;
    QString ticker; // another product's bars when set
    bool empty = false;

    // The returned function keeps a pointer to this struct, so the struct has to outlive the feeds
    // built on it. Changes to missing, ticker or empty take effect with the next request.
    QuantKlineFetch fetch()
    {
        return [this](KlineRequestDTO request) -> QCoro::Task<QuantKlineAnswer> {
            requests.append(request);
            const qint64 now = request.startTime->toLongLong();
            const qint64 period = QuantLiveSource{{}, {}, *request.interval}.durationMs();
            QuantKlineAnswer answer;
            answer.code = 0;
            // The first bar lies limit - 1 periods before the current bucket. At kStart + 5 s,
            // limit 3 and one-minute bars give kStart - 2 min, kStart - 1 min and kStart, the last
            // one still open. Missing bars are not replaced by older ones.
            for (qint64 open = (now / period - request.limit + 1) * period; open <= now && !empty; open += period) {
                if (missing.count(open))
                    continue;
                KlineResponseDTO bar;
                bar.ticker = ticker.isEmpty() ? *request.ticker : ticker;
                bar.openTimeMs = open;
                // Prices come from the minute number, so a bar can be recognised by them: kStart
                // is minute 28,401,120, hence n = 120, and the bar before it opens at 119 and
                // closes at 120.
                const qint64 n = (open / 60'000) % 1000;
                bar.open = Decimal::fromInt64(n);
                bar.close = Decimal::fromInt64(n + 1);
                // Minutes ending in 4 have their high raised by 50 and those ending in 6 their low
                // dropped by 50, so a ten-minute bucket has its extremes inside and not at its
                // first or last bar.
                bar.high = Decimal::fromInt64(n + 2 + (n % 10 == 4 ? 50 : 0));
                bar.low = Decimal::fromInt64(n - 1 - (n % 10 == 6 ? 50 : 0));
                bar.volume = Decimal::parse(u"1.5");
                answer.data.append(bar);
            }
            co_return answer;
        };
    }
};

JsonObject model(const char *nodes)
{
    return Json::parse(QByteArray(R"({"context":{"symbol":"BTCUSDT","timeframe":"1m"},"nodes":)") + nodes + "}").asObject();
}

// Gives the StateError text, or an empty string when the task succeeds. Any other exception passes
// through and fails the test.
QString failure(QCoro::Task<QuantLiveEventGroups> task)
{
    try {
        test::runTask(std::move(task));
    } catch (const StateError &error) {
        return error.message();
    }
    return {};
}

QString describe(const QuantLiveEventGroups &groups)
{
    QStringList out;
    for (const auto &group : groups) {
        QStringList events;
        for (const QuantLiveMarketEvent &event : group)
            events.append(QString::fromUtf8(Json::compact(event.toJson())));
        out.append(events.join(u' '));
    }
    return out.join(u'\n');
}

// bind returns the distinct sources and also writes the id of the matching one into each node's
// dataset setting, so the model object is changed in place.
TEST(QuantLiveMarketDataBind, StreamsAreSharedByKeyAndCounted)
{
    // Nodes a and b share live.0: a takes symbol and timeframe from the context, while b's padded
    // symbol is trimmed and its blank timeframe filled in, which gives the same key. The quotes
    // node gets live.1, the ETHUSDT node live.2, and the rsi node no source.
    JsonObject m = model(R"([{"id":"a","kind":"bars","settings":{}},{"id":"b","kind":"bars","settings":{"symbol":" BTCUSDT ","timeframe":""}},)"
                         R"({"id":"c","kind":"quotes","settings":{}},{"id":"d","kind":"rsi","settings":{}},{"id":"e","kind":"bars","settings":{"timeframe":"rt","symbol":"ETHUSDT"}}])");
    const QList<QuantLiveSource> sources = QuantLiveMarketData::bind(m);
    ASSERT_EQ(sources.size(), 3);
    EXPECT_EQ(sources.at(0).datasetId, QStringLiteral("live.0"));
    EXPECT_EQ(sources.at(1).timeframe, QStringLiteral("rt"));
    EXPECT_TRUE(sources.at(2).quote());
    const JsonArray nodes = m.value(u"nodes").asArray();
    const QStringList datasets{QStringLiteral("live.0"), QStringLiteral("live.0"), QStringLiteral("live.1"), QString(),
                               QStringLiteral("live.2")};
    for (qsizetype i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes.at(i).toObject().value(u"settings").toObject().value(u"dataset").toString(), datasets.at(i)) << i;

    // S0 to S16 are 17 distinct keys, one above the limit; equal keys would fold into one source.
    QByteArray many = "[";
    for (int i = 0; i < 17; ++i)
        many += (i ? "," : "") + QByteArray(R"({"kind":"bars","settings":{"symbol":"S)") + QByteArray::number(i) + "\"}}";
    many += "]";
    for (const QByteArray &nodesText : {many, QByteArray(R"([{"kind":"rsi"}])")}) {
        JsonObject refused = model(nodesText.constData());
        try {
            QuantLiveMarketData::bind(refused);
            ADD_FAILURE() << nodesText.constData();
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("模型需要 1 至 16 个行情数据源"));
        }
    }
}

class QuantLiveMarketDataTest : public ::testing::Test {
protected:
    VirtualClock clock{kStart + 5'000};
    // Declared after clock, so it is destroyed first and does not outlive the clock it refers to.
    Clock::Override useClock{clock};
    FakeKlines market;

    QuantLiveMarketData feed(const QList<QuantLiveSource> &sources)
    {
        return QuantLiveMarketData(market.fetch(), kCrypto, sources);
    }
};

QuantLiveSource bars(const QString &timeframe, const QString &id = QStringLiteral("live.0"))
{
    return QuantLiveSource{id, QStringLiteral("BTCUSDT"), timeframe};
}

TEST_F(QuantLiveMarketDataTest, WarmupReadsClosedBarsAndRefusesBadStreams)
{
    QuantLiveMarketData data = feed({bars(QStringLiteral("1m"))});
    const QuantLiveEventGroups groups = test::runTask(data.warmup());
    ASSERT_EQ(groups.size(), 999); // the newest bar is still open
    // An event carries the bar's close time: the last closed bar opened at kStart - 1 min and is
    // stamped kStart. sample_ns is the same instant in nanoseconds, written as text.
    EXPECT_EQ(groups.last().first().timeMs, kStart);
    EXPECT_EQ(QString::fromUtf8(Json::compact(groups.last().first().toJson())),
              QStringLiteral(R"({"stream":"live.0","sample_ns":"1704067200000000000","values":{"open":"119","high":"121","low":"118","close":"120","volume":"1.5"}})"));
    ASSERT_EQ(market.requests.size(), 1);
    EXPECT_EQ(market.requests.at(0).limit, 1000);
    EXPECT_EQ(*market.requests.at(0).startTime, QString::number(kStart + 5'000));

    QuantLiveMarketData odd = feed({bars(QStringLiteral("15x"))});
    EXPECT_EQ(failure(odd.warmup()), QStringLiteral("不支持的行情周期：15x"));
    market.ticker = QStringLiteral("ETHUSDT");
    QuantLiveMarketData other = feed({bars(QStringLiteral("1m"))});
    EXPECT_EQ(failure(other.warmup()), QStringLiteral("行情字段不完整或产品不匹配"));
    market.ticker.clear();
    market.empty = true;
    QuantLiveMarketData empty = feed({bars(QStringLiteral("1h"))});
    EXPECT_EQ(failure(empty.warmup()), QStringLiteral("BTCUSDT / 1h 没有可用已收盘行情"));
}

TEST_F(QuantLiveMarketDataTest, TenMinuteBarsComeOnlyFromCompleteFinishedBuckets)
{
    // Now is kStart + 9 min 5 s: nine minutes of the current bucket are closed and the tenth is
    // still open.
    clock.advanceBy(std::chrono::milliseconds(9 * 60'000)); // the bucket from kStart is unfinished
    market.missing.insert(kStart - 20 * 60'000 + 6 * 60'000); // the 7th minute of an older bucket
    QuantLiveMarketData data = feed({bars(QStringLiteral("10m"))});
    const QuantLiveEventGroups groups = test::runTask(data.warmup());
    ASSERT_FALSE(groups.isEmpty());
    QList<qint64> times;
    for (const auto &group : groups)
        times.append(group.first().timeMs);
    EXPECT_EQ(times.last(), kStart);
    // Times are bucket closes: the bucket from kStart - 20 min lacks its minute at kStart - 14 min
    // and would have been stamped kStart - 10 min.
    EXPECT_FALSE(times.contains(kStart - 10 * 60'000)); // the broken bucket
    EXPECT_TRUE(times.contains(kStart - 20 * 60'000));
    // kStart - 10 min: minutes 110..119: open of the first, close of the last,
    // the highest high (minute 114), the lowest low (minute 116), the summed volume.
    EXPECT_EQ(QString::fromUtf8(Json::compact(groups.last().first().values)),
              QStringLiteral(R"({"open":"110","high":"166","low":"65","close":"120","volume":"15"})"));
    EXPECT_EQ(market.requests.at(0).interval, QStringLiteral("1m"));
    EXPECT_LE(groups.size(), 100);
}

struct PollStep {
    std::chrono::milliseconds advance;
    const char *expectedError;
    // -1 means that no events are compared. With an empty expectedError it stands for the
    // interrupted-or-expired message.
    qsizetype expectedEvents;
};

// A poll accepts only the bar that closes one period after the last accepted one, and only up to
// 20 s after its close. An advance of 75 s puts the clock at kStart + 80 s, where the bar closed
// at 60 s is 20 s old and passes; after 76 s it is 21 s old and refused.
TEST_F(QuantLiveMarketDataTest, PollAcceptsExactlyTheNextFreshBar)
{
    // When no new bar comes at all, silence is counted from the last close, kStart, and allowed
    // for one period plus 20 s: 80 s passes and 80.001 s fails.
    const struct {
        const char *name;
        // Taking out minute 0 alone leaves a fresh bar closing at 120 s. It is refused all the
        // same, because it does not follow directly on kStart.
        std::vector<qint64> missingFromStart; // minutes after kStart without a bar
        std::vector<PollStep> steps;
    } cases[] = {
        {"next bar in time", {}, {{1s, "", 0}, {53s, "", 0}, {2s, "", 1}, {3s, "", 0}}},
        {"bar 20 s old passes", {}, {{75s, "", 1}}},
        {"bar 21 s old is stale", {}, {{76s, "", -1}}},
        {"two new bars", {}, {{2min, "BTCUSDT / 1m 行情中断或过期，未补下历史订单", -1}}},
        {"a gap", {0}, {{2min, "BTCUSDT / 1m 行情中断或过期，未补下历史订单", -1}}},
        {"silence within a period and 20 s", {0, 1}, {{60s + 15s, "", 0}}},
        {"silence beyond", {0, 1}, {{75s + 1ms, "BTCUSDT / 1m 行情中断，未补下历史订单", -1}}},
    };
    for (const auto &c : cases) {
        // Each case has its own clock, bars and feed, since a poll depends on what was accepted
        // before it. The bars taken out do not affect warmup, as they are not closed at that time.
        VirtualClock local(kStart + 5'000);
        Clock::Override use(local);
        FakeKlines klines;
        for (const qint64 minute : c.missingFromStart)
            klines.missing.insert(kStart + minute * 60'000);
        QuantLiveMarketData data(klines.fetch(), kCrypto, {bars(QStringLiteral("1m"))});
        test::runTask(data.warmup());
        for (const PollStep &step : c.steps) {
            local.advanceBy(step.advance);
            QString error;
            QuantLiveEventGroups groups;
            try {
                groups = test::runTask(data.poll());
            } catch (const StateError &e) {
                error = e.message();
            }
            if (step.expectedEvents < 0 && !*step.expectedError) {
                EXPECT_EQ(error, QStringLiteral("BTCUSDT / 1m 行情中断或过期，未补下历史订单")) << c.name;
                continue;
            }
            EXPECT_EQ(error, QString::fromUtf8(step.expectedError)) << c.name;
            if (step.expectedEvents >= 0) {
                EXPECT_EQ(groups.size(), step.expectedEvents) << c.name << "\n" << describe(groups).toStdString();
            }
        }
        // Three bars cover the open one and two closed ones, enough to notice that a poll came too
        // late for the next bar.
        EXPECT_EQ(klines.requests.last().limit, 3) << c.name;
    }
}

TEST_F(QuantLiveMarketDataTest, PollBeforeWarmupAndTenMinuteGaps)
{
    QuantLiveMarketData cold = feed({bars(QStringLiteral("1m"))});
    EXPECT_EQ(failure(cold.poll()), QStringLiteral("行情未完成预热"));

    // The bucket after kStart misses its 7th minute: no ten-minute bar, and
    // once ten minutes and 20 s have passed since kStart the poll fails.
    market.missing.insert(kStart + 6 * 60'000);
    QuantLiveMarketData data = feed({bars(QStringLiteral("10m"))});
    test::runTask(data.warmup());
    clock.advanceBy(std::chrono::milliseconds(10 * 60'000 + 10'000));
    EXPECT_EQ(failure(data.poll()), QString());
    // Thirty one-minute bars span three ten-minute buckets, the same depth as three bars at 1m.
    EXPECT_EQ(market.requests.last().limit, 30);
    clock.advanceBy(std::chrono::milliseconds(5'001));
    EXPECT_EQ(failure(data.poll()), QStringLiteral("BTCUSDT / 10m 行情中断，未补下历史订单"));
}

MarketQuoteItem quote(qint64 time, const char *ask, const char *bid, const QString &ticker = QStringLiteral("BTCUSDT"),
                      qint64 market = kCrypto)
{
    MarketQuoteItem item;
    item.marketType = WireEnum<MarketTypeEnum>(market);
    item.ticker = ticker;
    item.time = time;
    item.ask = Decimal::parse(QByteArrayView(ask));
    item.bid = Decimal::parse(QByteArrayView(bid));
    // Differs from ask and bid: the events expected below carry the ask, 10.5, as their close, so
    // this 1 must not reach them.
    item.close = Decimal::parse(u"1");
    return item;
}

TEST_F(QuantLiveMarketDataTest, QuotesBecomeEventsOrErrorsAndSilenceStopsThePoll)
{
    // Two sources on one ticker: a quote gives one event for each, while the registry lists the
    // ticker once.
    QuantLiveMarketData data = feed({bars(QStringLiteral("rt")), bars(QStringLiteral("rt"), QStringLiteral("live.1"))});
    QStringList events;
    QStringList errors;
    data.listen(
        [&](const QList<QuantLiveMarketEvent> &list) {
            for (const QuantLiveMarketEvent &event : list)
                events.append(QString::fromUtf8(Json::compact(event.toJson())));
        },
        [&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const StateError &e) {
                errors.append(e.message());
            }
        });
    EXPECT_EQ(MarketSubscriptionRegistry::instance().getAllSubscriptions(MarketType::crypto), QStringList{QStringLiteral("BTCUSDT")});

    const qint64 now = clock.nowMs();
    data.handleQuote(quote(now, "10.5", "10"));
    data.handleQuote(quote(now - 1, "11", "10"));          // older than the last: dropped
    data.handleQuote(quote(now, "11", "10", QStringLiteral("ETHUSDT"))); // no source
    data.handleQuote(quote(now, "11", "10", QStringLiteral("BTCUSDT"), 1)); // another market
    data.handleQuote(quote(now + 11'000, "11", "10"));     // 11 s ahead
    data.handleQuote(quote(now - 10'000, "11", "10"));     // 10 s old: in time but not newer
    data.handleQuote(quote(now + 1, "9.9", "10"));         // ask below bid
    EXPECT_EQ(events, (QStringList{
                          QStringLiteral(R"({"stream":"live.0","sample_ns":"1704067205000000000","values":{"close":"10.5","ask":"10.5","bid":"10"}})"),
                          QStringLiteral(R"({"stream":"live.1","sample_ns":"1704067205000000000","values":{"close":"10.5","ask":"10.5","bid":"10"}})"),
                      }));
    EXPECT_EQ(errors, (QStringList{QStringLiteral("BTCUSDT 实时报价已过期"), QStringLiteral("BTCUSDT 实时报价字段无效")}));

    // The last accepted quote is stamped now, so a poll exactly 10 s later still passes and one
    // millisecond more is an interruption.
    clock.advanceBy(10s);
    EXPECT_EQ(failure(data.poll()), QString());
    clock.advanceBy(1ms);
    EXPECT_EQ(failure(data.poll()), QStringLiteral("BTCUSDT 实时报价中断，策略已停止"));
    EXPECT_TRUE(market.requests.isEmpty()); // quotes only: no K-line requests

    // The registry is a shared instance, so a subscription left behind would remain visible to
    // later tests in the same process.
    data.dispose();
    EXPECT_TRUE(MarketSubscriptionRegistry::instance().getAllSubscriptions(MarketType::crypto).isEmpty());
}

TEST_F(QuantLiveMarketDataTest, SilenceBeforeTheFirstQuoteCountsFromListening)
{
    QuantLiveMarketData data = feed({bars(QStringLiteral("rt"))});
    EXPECT_EQ(failure(data.poll()), QString()); // not listening: nothing to check
    // These 30 s pass before listen and must not count, or the next poll would already fail.
    clock.advanceBy(30s);
    data.listen([](const auto &) {}, [](std::exception_ptr) {});
    clock.advanceBy(10s);
    EXPECT_EQ(failure(data.poll()), QString());
    clock.advanceBy(1ms);
    EXPECT_EQ(failure(data.poll()), QStringLiteral("BTCUSDT 实时报价中断，策略已停止"));
    // Construction accepts the unknown market number; only listen refuses it.
    QuantLiveMarketData forex(market.fetch(), 99, {bars(QStringLiteral("rt"))});
    try {
        forex.listen([](const auto &) {}, [](std::exception_ptr) {});
        ADD_FAILURE() << "listened on an unknown market";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("行情市场不支持实时报价订阅"));
    }
}

TEST(QuantLiveMarketDataGroups, SameInstantsGroupInAscendingOrder)
{
    // The two events at 20 end up in one group although 10 stands between them, and live.1 stays
    // ahead of live.2 as given.
    const QuantLiveEventGroups groups = QuantLiveMarketData::group(
        {{QStringLiteral("live.1"), 20, {}}, {QStringLiteral("live.0"), 10, {}}, {QStringLiteral("live.2"), 20, {}}});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).size(), 1);
    EXPECT_EQ(groups.at(1).size(), 2);
    EXPECT_EQ(groups.at(1).at(0).stream, QStringLiteral("live.1"));
}

} // namespace
} // namespace tavrin
