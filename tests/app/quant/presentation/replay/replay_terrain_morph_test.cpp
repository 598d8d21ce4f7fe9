/*
 * Checks the replay terrain's animation, its vertical scale and the test for unchanged inputs.
 * Equity samples become terrains through replayTerrainResults, where the id time-T-W names the
 * window of W bars ending at bar T, and ReplayTerrainMorph blends from an earlier terrain to a
 * shared target. A frame reuses the target's points and carries the blended values itself, so a
 * shown value must be read through the results object and not from the point. The scale and input
 * tests do not use the morph.
 */
#include "app/quant/presentation/replay/replay_terrain_inputs.h"
#include "app/quant/presentation/replay/replay_terrain_morph.h"
#include "app/quant/presentation/replay/replay_terrain_results.h"
#include "app/quant/presentation/replay/replay_terrain_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Bars are numbered from 1 because bar 0 comes from the initial equity given to
// replayTerrainResults: equity({100, 110}) with 100.0 stands for 100, 100, 110 at bars 0 to 2.
std::vector<ReplayTerrainSample> equity(std::initializer_list<double> values)
{
    std::vector<ReplayTerrainSample> samples;
    int bar = 1;
    for (const double value : values)
        samples.push_back({bar++, value});
    return samples;
}

// Asks the results for the value, which in a morph frame is the blended one. An unknown id or an
// absent value comes back as NaN, which EXPECT_NEAR rejects, so a lost point cannot pass
// unnoticed.
double valueOf(const OptimizationResults &results, const QString &id, OptimizationMetric metric)
{
    for (const OptimizationResultPoint &point : results.points())
        if (point.id() == id)
            return results.valueOf(point, metric).value_or(std::nan(""));
    return std::nan("");
}

TEST(ReplayTerrainMorph, ValuesStartFromTheSamePointElseTheNewestColumnOfTheirWindow)
{
    // Bars 0..2 before, 0..3 after: column 3 is new; bar 3 rises 10 %.
    const OptimizationResults before = replayTerrainResults(equity({100, 110}), 2, 100.0);
    auto after = std::make_shared<const OptimizationResults>(replayTerrainResults(equity({100, 110, 121}), 3, 100.0));
    const ReplayTerrainMorph morph(before, after);

    // The argument is the share of the way already gone: 0 shows the starting values and 1 the
    // target's. The axes and the number of points are the target's from the first frame on.
    const OptimizationResults start = morph.frame(0);
    ASSERT_EQ(start.points().size(), after->points().size());
    EXPECT_EQ(start.xAxis().values(), after->xAxis().values());
    // An old point keeps its old value; a new column starts where the
    // newest earlier column of its window stood (bar 2, window 1: +10 %).
    EXPECT_NEAR(valueOf(start, u"time-2-1"_s, OptimizationMetric::totalReturn), 10, 1e-9);
    EXPECT_NEAR(valueOf(start, u"time-3-1"_s, OptimizationMetric::totalReturn),
                valueOf(before, u"time-2-1"_s, OptimizationMetric::totalReturn), 1e-9);
    // Window 2 shows the movement: before, bar 2 against bar 0 is 110/100, or +10 %; after, bar 3
    // against bar 1 is 121/100, or +21 %. The new column therefore starts at 10 and ends at 21.
    EXPECT_NEAR(valueOf(start, u"time-3-2"_s, OptimizationMetric::totalReturn),
                valueOf(before, u"time-2-2"_s, OptimizationMetric::totalReturn), 1e-9);

    // The blend is linear in the argument, so 0.5 must give the plain mean of start and target.
    const OptimizationResults half = morph.frame(0.5);
    const double from = valueOf(before, u"time-2-1"_s, OptimizationMetric::totalReturn);
    const double to = valueOf(*after, u"time-3-1"_s, OptimizationMetric::totalReturn);
    EXPECT_NEAR(valueOf(half, u"time-3-1"_s, OptimizationMetric::totalReturn), (from + to) / 2, 1e-9);

    const OptimizationResults end = morph.frame(1);
    for (size_t i = 0; i < end.points().size(); ++i) {
        const OptimizationResultPoint &shown = end.points()[i];
        const OptimizationResultPoint &target = after->points()[i];
        EXPECT_EQ(shown.id(), target.id());
        EXPECT_EQ(shown.parameters(), target.parameters());
        EXPECT_EQ(shown.status(), target.status());
        EXPECT_EQ(shown.reason(), target.reason());
        EXPECT_TRUE(shown.equityCurve().empty());
        // At the end both ways of reading agree with the target: the point's own value, and the
        // value the frame holds for that point.
        EXPECT_NEAR(*shown.valueFor(OptimizationMetric::maxDrawdown), *target.valueFor(OptimizationMetric::maxDrawdown), 1e-9);
        EXPECT_NEAR(*end.valueOf(shown, OptimizationMetric::maxDrawdown), *target.valueFor(OptimizationMetric::maxDrawdown), 1e-9);
    }
}

// A frame of the morph is the target's points with blended values, never a
// new point per point per frame.
TEST(ReplayTerrainMorph, AFrameSharesTheTargetsPoints)
{
    const OptimizationResults before = replayTerrainResults(equity({100, 110}), 2, 100.0);
    auto after = std::make_shared<const OptimizationResults>(replayTerrainResults(equity({100, 110, 121}), 3, 100.0));
    const ReplayTerrainMorph morph(before, after);
    for (const double eased : {0.0, 0.4, 1.0}) {
        const OptimizationResults frame = morph.frame(eased);
        ASSERT_FALSE(frame.points().empty());
        // Compares addresses, not contents: an equal copy of the points would fail here.
        EXPECT_EQ(frame.points().data(), after->points().data()) << eased;
    }
}

TEST(ReplayTerrainMorph, AWindowNeverSeenBeforeStartsAtItsTarget)
{
    // Before: bars 1 and 2 without an initial equity, so only window 1
    // had points.
    const OptimizationResults some = replayTerrainResults(equity({100, 110}), 2, std::nullopt);
    // Window 4 at bar 3 reaches back to bar 0, so its target is 99/100, or -1 %. With no earlier
    // column to start from, it shows that value from the first frame.
    auto after = std::make_shared<const OptimizationResults>(replayTerrainResults(equity({100, 110, 99}), 3, 100.0));
    const ReplayTerrainMorph morph(some, after);
    // Window 4 had no point at bars 1..2 (bar 0 had no equity then).
    EXPECT_NEAR(valueOf(morph.frame(0), u"time-3-4"_s, OptimizationMetric::totalReturn),
                valueOf(*after, u"time-3-4"_s, OptimizationMetric::totalReturn), 1e-9);
}

// Total return gets bounds symmetric about zero, while drawdown starts at 0 because it is never
// negative. With nothing tested, the bound falls back to 1, so the range never collapses to zero
// height.
TEST(ReplayTerrainScale, BoundsFollowTheLargestTestedValue)
{
    const OptimizationResults empty = replayTerrainResults({}, 0, std::nullopt);
    EXPECT_EQ(replayTerrainScale(empty, OptimizationMetric::totalReturn).lower, -1);
    EXPECT_EQ(replayTerrainScale(empty, OptimizationMetric::totalReturn).upper, 1);
    EXPECT_EQ(replayTerrainScale(empty, OptimizationMetric::maxDrawdown).lower, 0);
    EXPECT_EQ(replayTerrainScale(empty, OptimizationMetric::maxDrawdown).upper, 1);
    // From 100 to 80 and back to 90: returns -20 % and down to -10 %, the
    // drawdown at most 20 %.
    const OptimizationResults falls = replayTerrainResults(equity({80, 90}), 2, 100.0);
    // The largest magnitude sets both bounds, with 8 % of headroom: 20 * 1.08 = 21.6. The best
    // return here is just 90/80, or +12.5 %, yet the upper bound mirrors the deeper fall.
    const ReplayTerrainScale returns = replayTerrainScale(falls, OptimizationMetric::totalReturn);
    EXPECT_NEAR(returns.upper, 21.6, 1e-9);
    EXPECT_NEAR(returns.lower, -21.6, 1e-9);
    const ReplayTerrainScale drawdown = replayTerrainScale(falls, OptimizationMetric::maxDrawdown);
    EXPECT_NEAR(drawdown.upper, 21.6, 1e-9);
    EXPECT_EQ(drawdown.lower, 0);
    // A flat account has only zeros: the scale stays 1.
    EXPECT_EQ(replayTerrainScale(replayTerrainResults(equity({100, 100}), 2, 100.0), OptimizationMetric::maxDrawdown).upper, 1);
}

// The initial equity may arrive as decimal text or as a number; unreadable text, null and a
// boolean count as absent, as does a missing key.
TEST(ReplayTerrainInputs, InitialEquityAndSameness)
{
    struct Case {
        JsonValue initial;
        std::optional<double> read;
    };
    const Case cases[] = {{JsonValue(u"10000.50"_s), 10000.5}, {JsonValue(5), 5.0}, {JsonValue(u"abc"_s), std::nullopt},
                          {JsonValue(), std::nullopt}, {JsonValue(true), std::nullopt}};
    for (const Case &c : cases) {
        const ReplayTerrainInputs inputs{{}, JsonObject{{u"initial_equity"_s, c.initial}}, 0};
        EXPECT_EQ(inputs.initialEquity(), c.read);
    }
    EXPECT_EQ(ReplayTerrainInputs{}.initialEquity(), std::nullopt);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN sample is deliberate: NaN compares unequal to itself, so a plain == over the samples
    // would report a change even for identical inputs.
    const ReplayTerrainInputs base{{{1, 100}, {2, nan}}, JsonObject{{u"initial_equity"_s, u"100"_s}, {u"x"_s, 1}}, 2};
    ReplayTerrainInputs other = base;
    other.performance = JsonObject{{u"initial_equity"_s, u"100"_s}, {u"x"_s, 2}};
    EXPECT_TRUE(base.sameTerrain(other)) << "only the initial equity of the performance counts; NaN equals NaN";
    // The stored values are compared, not the numbers they read as: "100" and "100.0" count as
    // different inputs.
    other.performance = JsonObject{{u"initial_equity"_s, u"100.0"_s}};
    EXPECT_FALSE(base.sameTerrain(other));
    // Starting again from base keeps one difference per check, so each failure points to the bar,
    // a sample's value or the number of samples.
    other = base;
    other.currentBar = 3;
    EXPECT_FALSE(base.sameTerrain(other));
    other = base;
    other.samples[0].value = 101;
    EXPECT_FALSE(base.sameTerrain(other));
    other = base;
    other.samples.pop_back();
    EXPECT_FALSE(base.sameTerrain(other));
}

} // namespace
} // namespace tavrin
