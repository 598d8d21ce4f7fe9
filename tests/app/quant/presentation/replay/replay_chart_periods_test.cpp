/*
 * Checks how a replay chart settles on a bar period and applies it: which longer periods are
 * offered for a source period, how that source period is worked out from raw JSON bars, and how
 * candles are folded into buckets of a chosen period. The period tests are tables of inputs and
 * expected values. The folding test first checks a KLineEntity result against numbers worked by
 * hand, then uses that overload as the yardstick for the ReplayCandle one.
 */
#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Joins key and label as "60000=1m", so one list comparison checks the offered periods, their
// order and their labels together.
QStringList keysAndLabels(qint64 source)
{
    QStringList out;
    for (const auto &[key, label] : replayChartPeriods(source))
        out.append(key + u'=' + label);
    return out;
}

TEST(ReplayChartPeriods, OffersLongerWholeMultiplesOfTheSource)
{
    EXPECT_EQ(keysAndLabels(60000),
              (QStringList{u"60000=1m"_s, u"180000=3m"_s, u"300000=5m"_s, u"600000=10m"_s, u"900000=15m"_s,
                           u"1800000=30m"_s, u"3600000=1h"_s, u"7200000=2h"_s, u"14400000=4h"_s, u"21600000=6h"_s,
                           u"43200000=12h"_s, u"86400000=1d"_s}));
    EXPECT_EQ(keysAndLabels(900000),
              (QStringList{u"900000=15m"_s, u"1800000=30m"_s, u"3600000=1h"_s, u"7200000=2h"_s, u"14400000=4h"_s,
                           u"21600000=6h"_s, u"43200000=12h"_s, u"86400000=1d"_s}));
    // Seven minutes goes into none of the longer standard periods (a day is about 205.7 times as
    // long), so the source stands alone.
    EXPECT_EQ(keysAndLabels(420000), QStringList{u"420000=7m"_s});
    // 90 seconds goes 2 times into 3m and 10 times into 15m, but 3.33 times into 5m and 6.67 times
    // into 10m, so those two drop out.
    EXPECT_EQ(keysAndLabels(90000),
              (QStringList{u"90000=90s"_s, u"180000=3m"_s, u"900000=15m"_s, u"1800000=30m"_s, u"3600000=1h"_s,
                           u"7200000=2h"_s, u"14400000=4h"_s, u"21600000=6h"_s, u"43200000=12h"_s, u"86400000=1d"_s}));
    // 0 is what replaySourcePeriodMs answers when the bars show no period; the list still holds
    // one entry for it.
    EXPECT_EQ(keysAndLabels(0), QStringList{u"0=原始"_s});
    EXPECT_EQ(keysAndLabels(59999), QStringList{u"59999=59999ms"_s});
    // A label uses the largest unit that divides the period evenly: 5400000 ms is one and a half
    // hours and so reads 90m.
    for (const auto &[period, label] : std::vector<std::pair<qint64, QString>>{
             {1500, u"1500ms"_s}, {5400000, u"90m"_s}, {691200000, u"8d"_s}, {14400000, u"4h"_s}})
        EXPECT_EQ(replayPeriodLabel(period), label);
}

TEST(ReplayChartPeriods, SourcePeriodFromTheBars)
{
    const auto bars = [](const char *json) {
        std::vector<JsonObject> out;
        for (const JsonValue &bar : Json::parse(QByteArrayView(json)).asArray())
            out.push_back(bar.asObject());
        return out;
    };
    // The second case takes the close as it stands, 59999 ms, without rounding up to a minute. In
    // the fourth, the readable neighbours are 10 and 5 minutes apart; joining 00:10 to 00:11
    // across the bad time would give 60000 instead of 300000. In the last, the close lies before
    // the open and the two opens are equal, so no positive step is left and the answer is 0.
    const std::vector<std::pair<const char *, qint64>> cases = {
        {"[]", 0},
        {R"([{"open_time": "2026-01-01T00:00:00Z", "close_time": "2026-01-01T00:00:59.999Z"}])", 59999},
        {R"([{"open_time": "2026-01-01T00:00:00", "close_time": "2026-01-01T00:15:00Z"}])", 900000},
        // No usable close: the smallest positive step between opens, pairs
        // with a time that does not read skipped.
        {R"([{"open_time": "2026-01-01T00:00:00Z"}, {"open_time": "2026-01-01T00:10:00Z"}, {"open_time": "bad"},
             {"open_time": "2026-01-01T00:11:00Z"}, {"open_time": "2026-01-01T00:16:00Z"}])", 300000},
        {R"([{"open_time": 5, "close_time": 7}, {"open_time": "x"}])", 0},
        {R"([{"open_time": "2026-01-01T00:01:00Z", "close_time": "2026-01-01T00:00:00Z"}, {"open_time": "2026-01-01T00:01:00Z"}])", 0},
    };
    for (const auto &[json, period] : cases)
        EXPECT_EQ(replaySourcePeriodMs(bars(json)), period) << json;
}

TEST(ReplayChartPeriods, AggregatesIntoEpochBuckets)
{
    const qint64 ten = 1767261600000; // 2026-01-01T10:00:00Z
    std::vector<KLineEntity> candles;
    // Highs climb and lows fall with i, so the first five-minute bucket (i from 0 to 4) must take
    // its open 10 from the first candle, its close 15, high 16 and low 5 from the last. Candle 5
    // falls into the next bucket alone.
    for (int i = 0; i < 6; ++i)
        candles.push_back(KLineEntity::fromCustom(ten + i * 60000, 10 + i, 12 + i, 9 - i, 11 + i, 100 + i,
                                                  i == 1 ? std::nullopt : std::optional<double>(1)));
    candles.push_back(KLineEntity::fromCustom(ten + 60000, 50, 60, 40, 55, 1, 1)); // out of order
    const std::vector<KLineEntity> buckets = aggregateReplayChart(candles, 300000);
    ASSERT_EQ(buckets.size(), 3u);
    EXPECT_EQ(buckets[0].time, ten);
    EXPECT_EQ(buckets[0].open, 10);
    EXPECT_EQ(buckets[0].high, 16);
    EXPECT_EQ(buckets[0].low, 5);
    EXPECT_EQ(buckets[0].close, 15);
    EXPECT_EQ(buckets[0].vol, 100 + 101 + 102 + 103 + 104);
    EXPECT_EQ(buckets[0].amount, std::nullopt) << "one candle of the bucket has no amount";
    EXPECT_EQ(buckets[1].time, ten + 300000);
    EXPECT_EQ(buckets[1].amount, 1.0);
    EXPECT_EQ(buckets[2].time, ten) << "a candle out of order opens a new bucket";
    EXPECT_EQ(candles[0].close, 11) << "the input is left as it was";
    // A period of 0 folds nothing: seven candles go in and seven come out.
    EXPECT_EQ(aggregateReplayChart(candles, 0).size(), candles.size());
    EXPECT_EQ(aggregateReplayChart(candles, 86400000).front().time, 1767225600000) << "a day starts at 00:00 UTC";

    // The compact candles a replay keeps fold into the same buckets.
    std::vector<ReplayCandle> compact;
    for (const KLineEntity &candle : candles)
        compact.push_back({candle.time, candle.open, candle.high, candle.low, candle.close, candle.vol, candle.amount});
    for (const qint64 period : {qint64(0), qint64(300000), qint64(86400000)}) {
        const std::vector<KLineEntity> expected = aggregateReplayChart(candles, period);
        const std::vector<ReplayCandle> folded = aggregateReplayChart(compact, period);
        // Stops the test on a size mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(folded.size(), expected.size()) << period;
        for (size_t i = 0; i < folded.size(); ++i) {
            // The binding has to name every field, so a member added to ReplayCandle breaks the
            // build here until the comparison covers it.
            const auto &[time, open, high, low, close, vol, amount] = folded[i];
            EXPECT_EQ(std::tie(time, open, high, low, close, vol, amount),
                      std::tie(expected[i].time, expected[i].open, expected[i].high, expected[i].low, expected[i].close,
                               expected[i].vol, expected[i].amount))
                << period << " bucket " << i;
        }
    }
}

} // namespace
} // namespace tavrin
