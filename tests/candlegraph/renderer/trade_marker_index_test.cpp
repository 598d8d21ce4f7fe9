/*
 * Checks which candle a trade marker belongs to, given its time and price. The first test fixes
 * the rule with a table of times around five evenly spaced candles, plus missing, empty and
 * single-candle lists. The second uses that lookup as its reference and compares the version
 * limited to a span against it, over every span of the list and a sweep of times.
 */
#include "candlegraph/renderer/trade_marker_index.h"

#include "frame_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

TEST(TradeMarkerIndexTest, AMarkerSitsOnTheLastCandleAtOrBeforeItsTime)
{
    // Candles at 1000, 2000, ... 5000 ms.
    const auto candles = test::frameCandles(5, [](int i, KLineEntity &candle) { candle.time = (i + 1) * 1000; });
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char *label;
        qint64 time;
        double price;
        // The zero-based position in the list, or nullopt when the marker has no candle.
        std::optional<qint64> index;
    };
    // The newest bar is taken to last as long as the gap between candles, 1000 ms here. It
    // therefore accepts times up to 5999 and ends at 6000, where the next candle would begin.
    const Case cases[] = {
        {"on the first candle", 1000, 7, 0},
        {"between two candles: the earlier", 2999, 7, 1},
        {"on a middle candle", 3000, 7, 2},
        {"on the last candle", 5000, 7, 4},
        {"before the first candle", 999, 7, std::nullopt},
        {"inside the live bar: the newest candle", 5001, 7, 4},
        {"the live bar's last millisecond", 5999, 7, 4},
        {"when the next bar would open", 6000, 7, std::nullopt},
        {"a price that is no number", 3000, nan, std::nullopt},
        {"an infinite price", 3000, -infinity, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(tradeMarkerIndex(candles.get(), {c.time, c.price}), c.index);
    }
    EXPECT_EQ(tradeMarkerIndex(nullptr, {1000, 7}), std::nullopt);
    const KLineList empty;
    EXPECT_EQ(tradeMarkerIndex(&empty, {1000, 7}), std::nullopt);
    // A single candle has no bar length to reach past it.
    const auto single = test::frameCandles(1, [](int, KLineEntity &candle) { candle.time = 1000; });
    // An exact hit works without a bar length; one millisecond later there is no gap to measure,
    // so the marker has no candle.
    EXPECT_EQ(tradeMarkerIndex(single.get(), {1000, 7}), 0);
    EXPECT_EQ(tradeMarkerIndex(single.get(), {1001, 7}), std::nullopt);
}

// Within a span of candles a marker has the candle it has among all of
// them, or none when that candle lies outside (also inside the live bar,
// and for a price that is no number).
TEST(TradeMarkerIndexTest, WithinASpanAMarkerKeepsItsCandleOrHasNone)
{
    const auto candles = test::frameCandles(5, [](int i, KLineEntity &candle) { candle.time = (i + 1) * 1000; });
    for (qint64 first = 0; first < 5; ++first) {
        for (qint64 last = first; last < 5; ++last) {
            // The sweep starts before the first candle and ends after the live bar, and its step
            // of 250 meets each candle time as well as times in between.
            for (qint64 time = 500; time <= 6500; time += 250) {
                for (const double price : {7.0, std::numeric_limits<double>::quiet_NaN()}) {
                    SCOPED_TRACE(testing::Message() << first << ".." << last << " at " << time << " price " << price);
                    std::optional<qint64> expected = tradeMarkerIndex(candles.get(), {time, price});
                    // For example, time 2750 belongs to candle 1: the span 0..1 keeps it, while
                    // 2..4 must give none rather than move the marker to candle 2.
                    if (expected && (*expected < first || *expected > last))
                        expected.reset();
                    EXPECT_EQ(tradeMarkerIndexWithin(candles.get(), {time, price}, first, last), expected);
                }
            }
        }
    }
    EXPECT_EQ(tradeMarkerIndexWithin(candles.get(), {3000, 7}, 3, 2), std::nullopt) << "an empty span";
    // Time 3000 would match candle 2, but the last valid index is 4, so a span ending at 5 is
    // refused as a whole and not shortened.
    EXPECT_EQ(tradeMarkerIndexWithin(candles.get(), {3000, 7}, 0, 5), std::nullopt) << "a span past the candles";
    EXPECT_EQ(tradeMarkerIndexWithin(nullptr, {3000, 7}, 0, 0), std::nullopt);
}

} // namespace
} // namespace tavrin
