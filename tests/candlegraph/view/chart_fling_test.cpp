/*
 * Checks the arithmetic behind a chart's fling: the easing curve, the clamping of each tick to the
 * scroll range, and the release speed taken from recent drag samples. The curve and the tick are
 * stateless calls; the velocity tracker gathers time and position samples until it is reset.
 */
#include "candlegraph/view/chart_fling.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ChartFlingTest, TheCurveDecelerates)
{
    struct Case {
        double t;
        double progress;
    };
    // The values fit 1 - (1 - t)²: at 0.25 that is 1 - 0.5625 = 0.4375. Times outside 0 to 1 are
    // held at the ends.
    const Case cases[] = {{0, 0}, {0.25, 0.4375}, {0.5, 0.75}, {1, 1}, {-1, 0}, {2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_DOUBLE_EQ(ChartFling::curve(c.t), c.progress);
    }
}

TEST(ChartFlingTest, TicksStopAtEitherEndOfTheHistory)
{
    struct Case {
        const char *label;
        double value;
        double maxScroll;
        double scrollX;
        std::optional<bool> reachedEnd;
    };
    // With a maxScroll of 0 both ends coincide, so the value 0 meets both conditions and the
    // expected true fixes which end is tested first.
    const Case cases[] = {
        {"between the ends it runs on", 600, 1305.5, 600, std::nullopt},
        {"past the newest end", -40, 1305.5, 0, true},
        {"exactly at the newest end", 0, 1305.5, 0, true},
        {"past the oldest end", 1400, 1305.5, 1305.5, false},
        {"exactly at the oldest end", 1305.5, 1305.5, 1305.5, false},
        {"a series that fits meets the newest end first", 0, 0, 0, true},
        {"and the oldest end above it", 30, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const ChartFling::Tick tick = ChartFling::tick(c.value, c.maxScroll);
        EXPECT_DOUBLE_EQ(tick.scrollX, c.scrollX);
        EXPECT_EQ(tick.reachedEnd, c.reachedEnd);
    }
}

TEST(ChartFlingTest, ReleaseVelocityComesFromTheLastTenthOfASecond)
{
    ChartDragVelocity velocity;
    EXPECT_EQ(velocity.velocity(), 0);
    velocity.add(1000, 300);
    EXPECT_EQ(velocity.velocity(), 0) << "one sample has no speed";
    // A slow start, then 200 px in the last 100 ms.
    velocity.add(1400, 310);
    for (int step = 1; step <= 10; ++step)
        velocity.add(1400 + step * 10, 310 + step * 20);
    // From 310 px at 1400 ms to 510 px at 1500 ms is 200 px in 0.1 s. Counting the sample at 1000
    // ms as well would give 210 px in 0.5 s, only 420.
    EXPECT_DOUBLE_EQ(velocity.velocity(), 2000);
    // Leftwards is negative.
    velocity.reset();
    velocity.add(0, 500);
    velocity.add(50, 400);
    EXPECT_DOUBLE_EQ(velocity.velocity(), -2000);
    // Samples at one instant give no speed rather than an infinite one.
    velocity.reset();
    velocity.add(7, 0);
    velocity.add(7, 90);
    EXPECT_EQ(velocity.velocity(), 0);
}

} // namespace
} // namespace tavrin
