/*
 * Runs animations on virtual time, where the value at each moment can be worked out exactly. The
 * value is read from the clock whenever it is asked for, while the step callback comes only with
 * frames, 16 ms apart, so the tests check the two separately. They also follow how a run ends: by
 * reaching its end, by being stopped, held or replaced, or at once when it has no duration.
 */
#include "app/utils/clock/clock_animation.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class ClockAnimationTest : public ::testing::Test {
protected:
    VirtualClock clock_;
    // Declared after the clock it refers to, so that it is destroyed before it.
    Clock::Override onVirtualTime_{clock_};
};

TEST_F(ClockAnimationTest, StandsWhereTheClockPutsItAndStepsOncePerFrameUntilItFinishes)
{
    ClockAnimation animation(160ms);
    std::vector<double> steps;
    int finished = 0;
    animation.onStep([&](double value) { steps.push_back(value); });
    animation.onFinished([&] { ++finished; });

    animation.start(10, 20);
    EXPECT_TRUE(animation.isRunning());
    EXPECT_DOUBLE_EQ(animation.value(), 10);
    EXPECT_TRUE(steps.empty()) << "the first step waits for a frame";
    clock_.advanceBy(40ms);
    // Between frames the value follows the clock, not the last frame.
    EXPECT_DOUBLE_EQ(animation.value(), 12.5);
    // Frames came at 16 and 32 ms, the last with 10 + 10 * 32 / 160 = 12; at 40 ms the value
    // itself is already 12.5.
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_DOUBLE_EQ(steps.back(), 12);
    clock_.advanceBy(120ms);
    EXPECT_FALSE(animation.isRunning());
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(steps.back(), 20);
    EXPECT_DOUBLE_EQ(animation.value(), 20);
    // The tenth frame, at 160 ms, falls exactly on the end of the run, so the final value needs no
    // step of its own.
    EXPECT_EQ(steps.size(), 10u);

    const auto stepsAtEnd = steps.size();
    clock_.advanceBy(100ms);
    EXPECT_EQ(steps.size(), stepsAtEnd) << "an ended run asks for no frames";
    EXPECT_EQ(clock_.pendingTimers(), 0u);
}

TEST_F(ClockAnimationTest, StopHoldAndRestartKeepTheValueWhereTheRunStood)
{
    struct Case {
        const char *name;
        std::function<void(ClockAnimation &)> act;
        double standing;
        bool held;
    };
    const Case cases[] = {
        {"stopped after 50 ms", [](ClockAnimation &a) { a.stop(); }, 0.5, false},
        {"held at 20 ms", [](ClockAnimation &a) { a.holdAt(20ms); }, 0.2, true},
        {"stood at a value", [](ClockAnimation &a) { a.standAt(0.9); }, 0.9, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClockAnimation animation(100ms);
        int finished = 0;
        animation.onFinished([&] { ++finished; });
        animation.start(0, 1);
        clock_.advanceBy(50ms);
        c.act(animation);
        EXPECT_FALSE(animation.isRunning());
        EXPECT_EQ(animation.isHeld(), c.held);
        // Goes well past the 100 ms of the run, so one that was still going would have moved to 1
        // and finished.
        clock_.advanceBy(200ms);
        EXPECT_DOUBLE_EQ(animation.value(), c.standing);
        EXPECT_EQ(finished, 0) << "only a run that reaches its end finishes";
    }
}

TEST_F(ClockAnimationTest, ANewRunStartsFromNowAndARunOfNoDurationEndsAtOnce)
{
    ClockAnimation animation(100ms, QEasingCurve::OutQuad);
    int finished = 0;
    animation.onFinished([&] { ++finished; });
    animation.start(0, 100);
    clock_.advanceBy(50ms);
    // The argument is read before the new run begins, so this one sets out from the 75 reached by
    // the old one.
    animation.start(animation.value(), 0);
    EXPECT_DOUBLE_EQ(animation.value(), 75) << "out-quad at half time";
    clock_.advanceBy(50ms);
    // Half of the new run has passed: out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way from 75 to 0,
    // which leaves 18.75.
    EXPECT_DOUBLE_EQ(animation.value(), 75 - 75 * 0.75);
    EXPECT_EQ(finished, 0) << "the replaced run never finishes";
    // The new run is over at 150 ms on the clock, between the frames at 144 and 160, so the clock
    // moves 60 ms rather than 50.
    clock_.advanceBy(60ms);
    EXPECT_EQ(finished, 1);

    animation.setDuration(0ms);
    double stepped = -1;
    animation.onStep([&](double value) { stepped = value; });
    // Steps to the end value and finishes inside this call, with no frame needed; the -1 above
    // would remain if no step came.
    animation.start(3, 4);
    EXPECT_FALSE(animation.isRunning());
    EXPECT_EQ(finished, 2);
    EXPECT_DOUBLE_EQ(stepped, 4);
}

} // namespace
} // namespace tavrin
