#include "app/modules/start/controllers/boot_animation_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

constexpr double kTolerance = 1e-9;
// The two curves half way: 1 - 0.5^3, and 1 - 2.70158 / 8 + 1.70158 / 4.
constexpr double kCubicAtHalf = 0.875;
constexpr double kBackAtHalf = 1.0876975;

TEST(BootAnimationFrameTest, CurvesMeetTheirEndsAndOvershootOnlyForBack)
{
    EXPECT_NEAR(easeOutCubic(0), 0, kTolerance);
    EXPECT_NEAR(easeOutCubic(1), 1, kTolerance);
    EXPECT_NEAR(easeOutCubic(0.5), kCubicAtHalf, kTolerance);
    EXPECT_NEAR(easeOutBack(0), 0, kTolerance);
    EXPECT_NEAR(easeOutBack(1), 1, kTolerance);
    EXPECT_NEAR(easeOutBack(0.5), kBackAtHalf, kTolerance);
}

TEST(BootAnimationFrameTest, PhaseIsZeroUpToItsStartOneFromItsEndAndTheCurveBetween)
{
    const BootCurve linear = [](double x) { return x; };
    EXPECT_EQ(bootPhase(linear, 0.10, 0.2, 0.4), 0);
    EXPECT_EQ(bootPhase(linear, 0.20, 0.2, 0.4), 0);
    EXPECT_NEAR(bootPhase(linear, 0.25, 0.2, 0.4), 0.25, kTolerance);
    EXPECT_EQ(bootPhase(linear, 0.40, 0.2, 0.4), 1);
    EXPECT_EQ(bootPhase(linear, 0.90, 0.2, 0.4), 1);
}

TEST(BootAnimationFrameTest, EveryPhaseRunsOverItsWindowWithItsCurve)
{
    struct Row {
        const char *name;
        double BootAnimationFrame::*phase;
        double start;
        double end;
        double halfway; // the curve's value in the middle of the window
    };
    const Row rows[] = {
        {"sparkIn", &BootAnimationFrame::sparkIn, 0.0, 0.16, kCubicAtHalf},
        {"sparkOut", &BootAnimationFrame::sparkOut, 0.30, 0.52, kCubicAtHalf},
        {"bars", &BootAnimationFrame::bars, 0.14, 0.42, kCubicAtHalf},
        {"rightArrow", &BootAnimationFrame::rightArrow, 0.46, 0.66, kCubicAtHalf},
        {"leftArrow", &BootAnimationFrame::leftArrow, 0.54, 0.72, kCubicAtHalf},
        {"settle", &BootAnimationFrame::settle, 0.62, 0.82, kBackAtHalf},
        {"wordmark", &BootAnimationFrame::wordmark, 0.62, 0.84, kCubicAtHalf},
        {"halo", &BootAnimationFrame::halo, 0.74, 1.0, kCubicAtHalf},
        {"shineIn", &BootAnimationFrame::shineIn, 0.72, 0.78, kCubicAtHalf},
        {"shineOut", &BootAnimationFrame::shineOut, 0.78, 0.90, kCubicAtHalf},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BootAnimationFrame::at(row.start).*row.phase, 0);
        EXPECT_NEAR(BootAnimationFrame::at((row.start + row.end) / 2).*row.phase, row.halfway, 1e-6);
        EXPECT_EQ(BootAnimationFrame::at(row.end).*row.phase, 1);
        // In milliseconds of the 2,800 ms run: the window's edges.
        EXPECT_EQ(BootAnimationFrame::at(std::round(row.end * 2800) / 2800).*row.phase, 1);
    }
}

TEST(BootAnimationFrameTest, DrawingValuesFollowThePhases)
{
    const BootAnimationFrame start = BootAnimationFrame::at(0);
    EXPECT_EQ(start.spark(), 0);
    EXPECT_NEAR(start.logoScale(), 0.985, kTolerance);
    EXPECT_EQ(start.wordmarkOpacity(), 0);
    EXPECT_NEAR(start.wordmarkOffset(), 14, kTolerance);
    EXPECT_NEAR(start.rightArrowOffset(), -18, kTolerance);
    EXPECT_NEAR(start.leftArrowOffset(), 14, kTolerance);

    // 400 ms: the spark is fully in, not yet going out.
    const BootAnimationFrame spark = BootAnimationFrame::at(0.16);
    EXPECT_EQ(spark.spark(), 1);
    // Half way through the fade-out: in x (1 - out).
    EXPECT_NEAR(BootAnimationFrame::at(0.41).spark(), 1 - kCubicAtHalf, 1e-6);

    // Shine: fully in at 0.78, gone at 0.90.
    EXPECT_EQ(BootAnimationFrame::at(0.78).shine(), 1);
    EXPECT_EQ(BootAnimationFrame::at(0.90).shine(), 0);
    EXPECT_EQ(BootAnimationFrame::at(0.70).shine(), 0);

    // The settle overshoots, the wordmark's opacity does not leave 0..1.
    EXPECT_NEAR(BootAnimationFrame::at(0.72).logoScale(), 0.985 + 0.015 * kBackAtHalf, 1e-6);
    EXPECT_GT(BootAnimationFrame::at(0.72).logoScale(), 1.0);

    const BootAnimationFrame end = BootAnimationFrame::at(1);
    EXPECT_EQ(end.spark(), 0);
    EXPECT_EQ(end.shine(), 0);
    EXPECT_NEAR(end.logoScale(), 1, kTolerance);
    EXPECT_EQ(end.wordmarkOpacity(), 1);
    EXPECT_EQ(end.wordmarkOffset(), 0);
    EXPECT_EQ(end.rightArrowOffset(), 0);
    EXPECT_EQ(end.leftArrowOffset(), 0);
    EXPECT_EQ(end.halo, 1);
    // Out of range progress is the nearest end.
    EXPECT_EQ(BootAnimationFrame::at(1.5).halo, 1);
    EXPECT_EQ(BootAnimationFrame::at(-1).bars, 0);
}

} // namespace
} // namespace tavrin
