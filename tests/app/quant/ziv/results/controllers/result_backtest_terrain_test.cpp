/*
 * Checks how a backtest's account series becomes the inputs of the terrain: the samples within the
 * last 256 bars, and the figures of the latest sample. The helpers build a series whose equity is
 * 10,000 plus the bar, so a value also tells which bar it came from. The current bar comes from
 * the caller's argument, even when the series ends earlier or is absent.
 */
#include "app/quant/ziv/results/controllers/result_backtest_terrain.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// An engine run's account sampled at the bars given, equity 10,000 + bar.
QuantReplayPerformance sampledAt(const std::vector<int> &bars)
{
    std::vector<JsonObject> points;
    for (const int bar : bars)
        points.push_back(JsonObject{{u"bar_index"_s, bar}, {u"equity"_s, QString::number(10000 + bar)}, {u"fees"_s, "0"}});
    return QuantReplayPerformance::native(u"USDT"_s, {}, u"10000"_s, points);
}

// Bar 0 and the last bar both count, so everyBar(255) gives 256 bars.
std::vector<int> everyBar(int last)
{
    std::vector<int> bars;
    for (int bar = 0; bar <= last; ++bar)
        bars.push_back(bar);
    return bars;
}

TEST(ResultBacktestTerrain, TheLast256BarsOfTheRunAndItsLastFigures)
{
    struct Case {
        int bars;
        int first;
        size_t samples;
    };
    // The window starts at bars - 255, but not before 0: 1000 gives 745. A run ending at bar 255
    // just fits with 256 samples, and one ending at 256 loses bar 0.
    for (const Case c : {Case{1000, 745, 256}, Case{100, 0, 101}, Case{255, 0, 256}, Case{256, 1, 256}}) {
        const ReplayTerrainInputs terrain = resultBacktestTerrain(sampledAt(everyBar(c.bars)), c.bars);
        EXPECT_EQ(terrain.currentBar, c.bars);
        // Stops here on a wrong size, because front() and back() must not be called on an empty
        // vector.
        ASSERT_EQ(terrain.samples.size(), c.samples) << c.bars;
        EXPECT_EQ(terrain.samples.front().barIndex, c.first) << c.bars;
        EXPECT_EQ(terrain.samples.back().barIndex, c.bars);
        EXPECT_EQ(terrain.samples.back().value, 10000.0 + c.bars);
        ASSERT_TRUE(terrain.performance);
        EXPECT_EQ(terrain.initialEquity(), 10000.0);
    }
}

TEST(ResultBacktestTerrain, SparseOrMissingSamples)
{
    // Sampled only up to bar 40 of 60: the figures are those of bar 40.
    const QuantReplayPerformance series = sampledAt({0, 10, 20, 40});
    const ReplayTerrainInputs sparse = resultBacktestTerrain(series, 60);
    // Gaps are not filled in: the window would hold 61 bars, but only the four sampled ones
    // appear.
    ASSERT_EQ(sparse.samples.size(), 4u);
    ASSERT_TRUE(sparse.performance);
    EXPECT_EQ(*sparse.performance, series.at(40)->result.performance());
    EXPECT_EQ(sparse.currentBar, 60);

    const ReplayTerrainInputs none = resultBacktestTerrain(std::nullopt, 12);
    EXPECT_TRUE(none.samples.empty());
    EXPECT_FALSE(none.performance);
    EXPECT_EQ(none.currentBar, 12);
    EXPECT_TRUE(none.results().points().empty());
}

} // namespace
} // namespace tavrin
