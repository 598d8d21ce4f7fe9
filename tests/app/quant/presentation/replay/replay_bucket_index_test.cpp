#include "app/quant/presentation/replay/replay_bucket_index.h"
#include "app/quant/presentation/replay/replay_candle_figures.h"
#include "app/quant/presentation/replay/replay_chart_periods.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tavrin {
namespace {

auto figuresOf(const ReplayCandle &candle)
{
    return std::tie(candle.time, candle.open, candle.high, candle.low, candle.close, candle.vol, candle.amount);
}

// The chart of the first count candles as a seek builds it from the index:
// the whole buckets before the last, then the last whole or partial.
std::vector<ReplayCandle> chartOf(const ReplayBucketIndex &index, std::span<const ReplayCandle> candles, size_t count)
{
    const size_t last = index.bucketOf(count - 1);
    std::vector<ReplayCandle> out(index.buckets().begin(), index.buckets().begin() + qsizetype(last));
    out.push_back(index.endsWhole(count) ? index.buckets()[last] : index.partial(candles, count));
    return out;
}

TEST(ReplayBucketIndex, EveryPrefixFoldsAsTheWholeFoldOfThatPrefix)
{
    const qint64 ten = 1767261600000; // 2026-01-01T10:00:00Z
    std::vector<ReplayCandle> candles;
    // Eleven minutes from 10:00, one without an amount, a gap of a bucket,
    // then a candle out of order (it opens a bucket of its own).
    for (int i = 0; i < 11; ++i)
        candles.push_back({ten + i * 60000, 10.0 + i, 12.0 + i, 9.0 - i, 11.0 + i, 100.0 + i,
                           i == 3 ? std::nullopt : std::optional<double>(i)});
    candles.push_back({ten + 20 * 60000, 1, 2, 0.5, 1.5, 7, 1});
    candles.push_back({ten + 60000, 50, 60, 40, 55, 1, 1});
    for (const qint64 period : {qint64(60000), qint64(300000), qint64(3600000)}) {
        const ReplayBucketIndex index(candles, period);
        EXPECT_EQ(index.candleCount(), candles.size());
        ASSERT_EQ(index.buckets().size(), aggregateReplayChart(candles, period).size()) << period;
        for (size_t count = 1; count <= candles.size(); ++count) {
            const std::vector<ReplayCandle> expected =
                aggregateReplayChart(std::span<const ReplayCandle>(candles).first(count), period);
            const std::vector<ReplayCandle> seen = chartOf(index, candles, count);
            ASSERT_EQ(seen.size(), expected.size()) << period << " at " << count;
            for (size_t i = 0; i < seen.size(); ++i)
                EXPECT_EQ(figuresOf(seen[i]), figuresOf(expected[i])) << period << " at " << count << " bucket " << i;
        }
    }
    const ReplayBucketIndex fives(candles, 300000);
    EXPECT_FALSE(fives.endsWhole(4)) << "10:04 is not the last minute of its bucket";
    EXPECT_TRUE(fives.endsWhole(5));
    EXPECT_EQ(fives.bucketOf(5), 1u);
    EXPECT_TRUE(fives.endsWhole(candles.size()));
    EXPECT_TRUE(ReplayBucketIndex({}, 300000).buckets().empty());
}

TEST(ReplayBucketIndex, ALongRunFoldsInPartsAsOnePassFoldsIt)
{
    // Forty thousand minutes, long enough to be read in parts, with what
    // could land on a part's cut: a gap, repeated times, a step back in
    // time, candles without an amount, and sums whose order shows.
    const qint64 start = 1767225600000; // 2026-01-01T00:00:00Z
    KLineList chart;
    qint64 time = start;
    for (int i = 0; i < 40000; ++i) {
        time += i % 7919 == 0 ? 3 * 3600000 : i % 5003 == 0 ? 0 : i % 9973 == 0 ? -2 * 3600000 : 60000;
        chart.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(
            time, 100 + i % 13, 101 + i % 17, 99 - i % 11, 100 + i % 5, 0.1 * (i % 97),
            i % 641 == 0 ? std::nullopt : std::optional<double>(0.3 * (i % 89)))));
    }
    const ReplayCandleFigures figures(chart);
    const std::span<const ReplayCandle> candles = figures.view();
    ASSERT_EQ(candles.size(), chart.size());
    for (size_t i : {size_t(0), size_t(20001), chart.size() - 1})
        EXPECT_EQ(figuresOf(candles[i]), figuresOf(replayCandleOf(*chart[i]))) << i;
    for (const qint64 period : {qint64(0), qint64(60000), qint64(3600000), qint64(7 * 86400000)}) {
        const ReplayBucketIndex index(candles, period);
        const std::vector<ReplayCandle> expected = aggregateReplayChart(candles, period);
        ASSERT_EQ(index.buckets().size(), expected.size()) << period;
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(figuresOf(index.buckets()[i]), figuresOf(expected[i])) << period << " bucket " << i;
        for (const size_t count : {size_t(1), size_t(4999), size_t(5000), size_t(20000), size_t(29999), candles.size()}) {
            const std::vector<ReplayCandle> prefix = aggregateReplayChart(candles.first(count), period);
            const std::vector<ReplayCandle> seen = chartOf(index, candles, count);
            ASSERT_EQ(seen.size(), prefix.size()) << period << " at " << count;
            EXPECT_EQ(figuresOf(seen.back()), figuresOf(prefix.back())) << period << " at " << count;
        }
    }
}

} // namespace
} // namespace tavrin
