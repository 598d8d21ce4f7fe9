/*
 * Checks how prices turn into the sample list of a live chart, using only the static bucket and
 * append calls. An append floors its time to a half-second bucket, refuses unusable prices and
 * buckets older than the last one, replaces the last sample or adds a new one, and then trims the
 * front by age and by count. Each test owns its list, so the state under test is the list alone
 * and the order of the appends matters.
 */
#include "candlegraph/utils/realtime_chart_samples.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

// 2024-03-05 12:00:00.000 UTC.
constexpr qint64 noon = 1709640000000;

QDateTime at(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

std::vector<qint64> times(const KLineList &samples)
{
    std::vector<qint64> result;
    for (const auto &sample : samples)
        result.push_back(sample->time);
    return result;
}

TEST(RealtimeChartSamplesTest, BucketCutsDownToHalfSeconds)
{
    const struct {
        qint64 time;
        // Times before the epoch tell flooring from truncation: -1 belongs to the bucket at -500,
        // whereas an integer division that rounds toward zero would put it at 0.
        qint64 bucket;
    } cases[] = {
        {noon, noon},           {noon + 499, noon},       {noon + 500, noon + 500},
        {noon + 999, noon + 500}, {noon - 1, noon - 500}, {0, 0},
        {-1, -500},             {-500, -500},             {-501, -1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(RealtimeChartSamples::bucket(at(c.time)), c.bucket);
    }
    // The bucket is the instant's, whatever zone the date-time is shown in.
    EXPECT_EQ(RealtimeChartSamples::bucket(at(noon + 499).toOffsetFromUtc(19800)), noon);
}

TEST(RealtimeChartSamplesTest, RefusedPricesLeaveTheListUntouched)
{
    KLineList samples;
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon), 10));
    const auto first = samples.front();
    // NaN needs its own case because each ordered comparison with it is false, so a test such as
    // price <= 0 alone would let it through.
    for (double price : {0.0, -0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(price);
        // The time lies two buckets after the kept sample, so lateness cannot be the reason for
        // the refusal; only the price can.
        EXPECT_FALSE(RealtimeChartSamples::append(samples, at(noon + 1000), price));
        ASSERT_EQ(samples.size(), 1u);
        // The list holds shared pointers, so this compares identity: the very same object must
        // still be there, not an equal copy.
        EXPECT_EQ(samples.front(), first);
        EXPECT_EQ(first->close, 10);
    }
}

TEST(RealtimeChartSamplesTest, ASampleIsAFlatCandleOfItsBucket)
{
    KLineList samples;
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 1234), 101.25));
    ASSERT_EQ(samples.size(), 1u);
    const KLineEntity &sample = *samples.front();
    // 1234 ms past noon floors to 1000; the sample carries the start of its bucket, not the time
    // of the price.
    EXPECT_EQ(sample.time, noon + 1000);
    EXPECT_EQ(sample.open, 101.25);
    EXPECT_EQ(sample.high, 101.25);
    EXPECT_EQ(sample.low, 101.25);
    EXPECT_EQ(sample.close, 101.25);
    EXPECT_EQ(sample.vol, 0);
    EXPECT_EQ(sample.amount, 0.0);
}

TEST(RealtimeChartSamplesTest, TheLatestPriceOfABucketWins)
{
    KLineList samples;
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 100), 10));
    // A second owner of the first sample, which keeps it readable after the list has let go of it.
    const auto replaced = samples.back();
    // Later in the bucket, then earlier in the same bucket: both replace.
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 400), 12));
    // Arrival order decides, not the time within the bucket: the price stamped 200 ms replaces the
    // one stamped 400 ms.
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 200), 8));
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples.back()->close, 8);
    // High is 8 although 10 and 12 came earlier in this bucket: prices are replaced, not merged
    // into a range.
    EXPECT_EQ(samples.back()->high, 8);
    // The earlier sample object is not changed in place.
    EXPECT_EQ(replaced->close, 10);
}

TEST(RealtimeChartSamplesTest, LateSamplesAreRefused)
{
    KLineList samples;
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 499), 10));
    // One millisecond after the previous price, yet across the 500 ms border, so it adds a sample
    // instead of replacing one.
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 500), 11));
    EXPECT_EQ(times(samples), (std::vector<qint64>{noon, noon + 500}));
    // One millisecond before the last bucket began.
    EXPECT_FALSE(RealtimeChartSamples::append(samples, at(noon + 499), 12));
    EXPECT_FALSE(RealtimeChartSamples::append(samples, at(noon - 60'000), 12));
    EXPECT_EQ(times(samples), (std::vector<qint64>{noon, noon + 500}));
    EXPECT_EQ(samples.back()->close, 11);
}

TEST(RealtimeChartSamplesTest, TheWindowIsMeasuredFromTheNewestBucket)
{
    KLineList samples;
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon), 1));
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 500), 2));
    // Exactly 120 s after the first bucket: the first is still inside.
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 120'000), 3));
    EXPECT_EQ(times(samples), (std::vector<qint64>{noon, noon + 500, noon + 120'000}));
    // The window now starts at 120500 - 120000 = 500 ms past noon, so the first bucket drops out
    // and the second, exactly on the border, stays.
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 120'500), 4));
    EXPECT_EQ(times(samples), (std::vector<qint64>{noon + 500, noon + 120'000, noon + 120'500}));
    // After a pause of more than 120 s only the new sample is left.
    ASSERT_TRUE(RealtimeChartSamples::append(samples, at(noon + 241'000), 5));
    EXPECT_EQ(times(samples), (std::vector<qint64>{noon + 241'000}));
}

TEST(RealtimeChartSamplesTest, SizeLimits)
{
    // Fed only through append, the window holds at most 241 buckets.
    KLineList fed;
    // A step of 250 ms gives each bucket but the last two prices. The final window runs from
    // 180000 to 300000 ms with both ends included: 120000 / 500 + 1 = 241 samples.
    for (qint64 t = 0; t <= 300'000; t += 250)
        ASSERT_TRUE(RealtimeChartSamples::append(fed, at(noon + t), 1 + double(t) / 1000));
    EXPECT_EQ(fed.size(), 241u);
    EXPECT_EQ(fed.front()->time, noon + 180'000);
    EXPECT_EQ(fed.back()->time, noon + 300'000);

    // A list that held denser samples before is cut to the newest 244.
    KLineList dense;
    // Samples 100 ms apart span 29.9 s, well inside the 120 s window, so only the limit on the
    // count can remove any of them.
    for (qint64 i = 0; i < 300; ++i)
        dense.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(noon + i * 100, 1, 1, 1, 1, 0, 0.0)));
    ASSERT_TRUE(RealtimeChartSamples::append(dense, at(noon + 30'000), 2));
    ASSERT_EQ(dense.size(), 244u);
    // 300 samples plus the new one make 301; cutting to 244 drops the oldest 57, which leaves the
    // one at 5700 ms in front.
    EXPECT_EQ(dense.front()->time, noon + (301 - 244) * 100);
    EXPECT_EQ(dense.back()->time, noon + 30'000);
    EXPECT_EQ(dense.back()->close, 2);
}

} // namespace
} // namespace tavrin
