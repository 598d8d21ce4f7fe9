/*
 * Checks how replayTerrainResults turns an equity series into a grid of trailing windows, with end
 * bars on the x axis and window lengths on the y axis. A point exists where the window's samples
 * allow a return, and its id time-T-W gives the end bar and the length. The first tests pin the
 * axes, the window arithmetic and the cases that leave a point out. The last one passes an earlier
 * terrain back in and compares the outcome with one made afresh, in content and in shared storage.
 */
#include "app/quant/presentation/replay/replay_terrain_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Both ends are included and equity is 100 plus the bar number. When from is 0 a sample's index
// equals its bar, which the tests below rely on when they erase or change one.
std::vector<ReplayTerrainSample> rising(int from, int to)
{
    std::vector<ReplayTerrainSample> samples;
    for (int bar = from; bar <= to; ++bar)
        samples.push_back({bar, 100.0 + bar});
    return samples;
}

// Returns NaN both for an absent point and for an absent value, which is what lets has() tell
// whether a window could be computed.
double metric(const OptimizationResults &results, const QString &id, OptimizationMetric which)
{
    for (const OptimizationResultPoint &point : results.points())
        if (point.id() == id)
            return point.valueFor(which).value_or(std::nan(""));
    return std::nan("");
}

bool has(const OptimizationResults &results, const QString &id)
{
    return !std::isnan(metric(results, id, OptimizationMetric::totalReturn));
}

// An initial equity and a last bar of 10 are not enough to make points: the x axis shrinks to bar
// 0 while the eight window lengths stay.
TEST(ReplayTerrainResults, NoSamplesGiveOneEmptyColumn)
{
    const OptimizationResults results = replayTerrainResults({}, 10, 100.0);
    EXPECT_TRUE(results.points().empty());
    EXPECT_EQ(results.xAxis().values(), std::vector<double>{0});
    EXPECT_EQ(results.xAxis().label(), u"回放根数"_s);
    EXPECT_EQ(results.yAxis().values(), (std::vector<double>{1, 2, 4, 8, 16, 32, 64, 128}));
}

TEST(ReplayTerrainResults, WindowsFromTheInitialEquity)
{
    const std::vector<ReplayTerrainSample> samples = {{1, 10100}, {2, 9999}, {3, 1}};
    const OptimizationResults results = replayTerrainResults(samples, 2, 10000.0);
    EXPECT_EQ(results.xAxis().values(), (std::vector<double>{0, 1, 2})) << "bar 3 lies beyond the last bar";
    EXPECT_NEAR(metric(results, u"time-2-1"_s, OptimizationMetric::totalReturn), -1.0, 0.001);
    EXPECT_NEAR(metric(results, u"time-2-1"_s, OptimizationMetric::maxDrawdown), 1.0, 0.001);
    for (const int window : {2, 4, 128}) {
        const QString id = u"time-2-"_s + QString::number(window);
        EXPECT_NEAR(metric(results, id, OptimizationMetric::totalReturn), -0.01, 1e-9);
        EXPECT_NEAR(metric(results, id, OptimizationMetric::maxDrawdown), 1.0, 0.001);
    }
    // At bar 0 a window covers a single equity, so both its return and its drawdown are zero.
    EXPECT_EQ(metric(results, u"time-0-8"_s, OptimizationMetric::totalReturn), 0);
    EXPECT_EQ(metric(results, u"time-0-8"_s, OptimizationMetric::maxDrawdown), 0);
    // Points run column by column: the first is the shortest window at bar 0, and the last belongs
    // to bar 2.
    const OptimizationResultPoint &first = results.points().front();
    EXPECT_EQ(first.id(), u"time-0-1"_s);
    EXPECT_EQ(first.reason(), u"统计区间：第 0–0 根"_s);
    EXPECT_EQ(first.status(), OptimizationPointStatus::tested);
    EXPECT_EQ(results.points().back().reason(), u"统计区间：第 0–2 根"_s);
}

TEST(ReplayTerrainResults, ColumnsOverTheLast128Bars)
{
    const OptimizationResults results = replayTerrainResults(rising(0, 200), 200, std::nullopt);
    std::vector<double> columns;
    // Expected are the multiples of 3 from 75 to 198, 42 columns, and then bar 200 itself although
    // it is not a multiple. With the eight windows that makes 43 * 8 = 344 points; no window is
    // lost, as those reaching past the start begin at bar 0.
    for (int t = 75; t < 200; t += 3)
        columns.push_back(t);
    columns.push_back(200);
    EXPECT_EQ(results.xAxis().values(), columns);
    EXPECT_EQ(results.points().size(), columns.size() * 8);
}

TEST(ReplayTerrainResults, GapsNonFiniteAndNonPositiveEquity)
{
    // Window 1 at bar 6 starts on the missing bar 5, and window 4 at bar 8 runs from bar 4 across
    // it. Window 2 at bar 8 starts at bar 6 and is unaffected. Bar 5 has no equity of its own, so
    // no window can end there.
    std::vector<ReplayTerrainSample> samples = rising(0, 20);
    samples.erase(samples.begin() + 5); // bar 5
    const OptimizationResults results = replayTerrainResults(samples, 20, std::nullopt);
    EXPECT_FALSE(has(results, u"time-6-1"_s)) << "spans bar 5";
    EXPECT_FALSE(has(results, u"time-8-4"_s));
    EXPECT_TRUE(has(results, u"time-8-2"_s));
    EXPECT_FALSE(has(results, u"time-5-1"_s));

    samples = rising(0, 20);
    samples[7].value = std::numeric_limits<double>::infinity();
    const OptimizationResults infinite = replayTerrainResults(samples, 20, std::nullopt);
    EXPECT_FALSE(has(infinite, u"time-8-1"_s)) << "the infinite sample is left out";

    // A return divides by the equity at the window's start, so that one must be positive. Later
    // values may be zero: window 2 at bar 11 runs 109, 0, 111 and so has a drawdown of 100 %.
    samples = rising(0, 20);
    samples[10].value = 0;
    samples[4].value = -3;
    const OptimizationResults flat = replayTerrainResults(samples, 20, std::nullopt);
    EXPECT_FALSE(has(flat, u"time-12-2"_s)) << "starts at zero equity";
    EXPECT_FALSE(has(flat, u"time-6-2"_s)) << "starts at negative equity";
    EXPECT_TRUE(has(flat, u"time-11-2"_s)) << "zero equity inside the window";
    EXPECT_DOUBLE_EQ(metric(flat, u"time-11-2"_s, OptimizationMetric::maxDrawdown), 100);
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// Given an earlier terrain, the terrain is the one made afresh, point for
// point; the points equal to earlier ones are taken from them (their texts
// and lists shared), the others written anew.
TEST(ReplayTerrainResults, AnEarlierTerrainGivesTheSameTerrainSharingItsEqualPoints)
{
    std::vector<ReplayTerrainSample> changed = rising(0, 200);
    // Equity drops from 250 to 90 at one bar. Windows touching bar 150 change, while those ending
    // before it or starting after it keep their metrics and can still be shared.
    changed[150].value = 90;
    struct Case {
        const char *name;
        std::vector<ReplayTerrainSample> earlierSamples;
        int earlierBar;
        std::vector<ReplayTerrainSample> samples;
        int bar;
        bool someShared;
    };
    // The two cases without sharing have no end bar in common with their earlier terrain: a seek
    // from bar 100 to 400, and samples that begin at bar 1000.
    const std::vector<Case> cases{
        {"an advance by a bar", rising(0, 200), 199, rising(0, 200), 200, true},
        {"an advance by ten bars", rising(0, 200), 190, rising(0, 200), 200, true},
        {"the same bar", rising(0, 200), 200, rising(0, 200), 200, true},
        {"a step back", rising(0, 200), 200, rising(0, 200), 150, true},
        {"an equity changed inside the windows", rising(0, 200), 200, changed, 200, true},
        {"a far seek", rising(0, 400), 100, rising(0, 400), 400, false},
        {"another equity throughout", rising(0, 200), 199, rising(1000, 1200), 1200, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The initial equity of 100 agrees with rising() at bar 0, so it does not alter the
        // series.
        const OptimizationResults earlier = replayTerrainResults(c.earlierSamples, c.earlierBar, 100.0);
        const OptimizationResults made = replayTerrainResults(c.samples, c.bar, 100.0, &earlier);
        const OptimizationResults fresh = replayTerrainResults(c.samples, c.bar, 100.0);
        EXPECT_EQ(made.xAxis().values(), fresh.xAxis().values());
        ASSERT_EQ(made.points().size(), fresh.points().size());
        int shared = 0;
        for (size_t i = 0; i < made.points().size(); ++i) {
            const OptimizationResultPoint &point = made.points()[i];
            const OptimizationResultPoint &expected = fresh.points()[i];
            SCOPED_TRACE(expected.id().toStdString());
            EXPECT_EQ(point.id(), expected.id());
            EXPECT_EQ(point.parameters(), expected.parameters());
            EXPECT_EQ(point.metrics(), expected.metrics());
            EXPECT_EQ(point.status(), expected.status());
            EXPECT_EQ(point.reason(), expected.reason());
            // Looks up the earlier point by end bar and window length; null when the earlier
            // terrain had none there.
            const OptimizationResultPoint *before = earlier.pointAt(point.parameters()[0].second, point.parameters()[1].second);
            // Equal metrics at the same place are the condition for reuse. The checks below work
            // in both directions: an equal point must share its storage, and a changed one must
            // have its own id text even though the text reads the same.
            const bool equal = before && before->metrics() == point.metrics();
            EXPECT_EQ(point.id().isSharedWith(before ? before->id() : QString()), equal);
            // A point taken from the earlier terrain copies none of its lists.
            EXPECT_EQ(equal && &point.parameters() == &before->parameters(), equal);
            // Testing equal first also protects the dereference, since before may be null when it
            // is false.
            EXPECT_EQ(equal && &point.metrics() == &before->metrics(), equal);
            shared += equal ? 1 : 0;
        }
        // Without this, a terrain that reused nothing because nothing matched would go through the
        // loop unnoticed.
        EXPECT_EQ(shared > 0, c.someShared) << shared;
    }
}

} // namespace
} // namespace tavrin
