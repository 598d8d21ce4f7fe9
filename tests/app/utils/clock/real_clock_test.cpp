#include "app/utils/clock/real_clock.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QElapsedTimer>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Real time only gives lower bounds: these tests wait a few tens of ms.
TEST(RealClockTest, DelaysTimersAndCancellationWorkOnTheEventLoop)
{
    RealClock clock;
    int shots = 0;
    int cancelledShots = 0;
    int ticks = 0;
    const Timer shot = clock.singleShot(5ms, [&] { ++shots; });
    Timer cancelled = clock.singleShot(5ms, [&] { ++cancelledShots; });
    cancelled.cancel();
    Timer repeating;
    // Started with the third tick's cancellation: a fourth tick, or the
    // cancelled shot, would be due before it and so come first.
    Timer afterLastTick;
    bool lastTickPassed = false;
    repeating = clock.repeating(5ms, [&] {
        if (++ticks == 3) {
            repeating.cancel();
            afterLastTick = clock.singleShot(5ms, [&] { lastTickPassed = true; });
        }
    });

    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 before = clock.nowMs();
    QCoro::waitFor(clock.delay(30ms));
    EXPECT_GE(elapsed.elapsed(), 30);
    EXPECT_GE(clock.nowMs() - before, 29);
    // A loaded machine may run late: wait for the ticks, a few seconds at most.
    for (int i = 0; i < 400 && !lastTickPassed; ++i)
        QCoro::waitFor(clock.delay(10ms));
    ASSERT_TRUE(lastTickPassed);
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(shot.isActive());
    EXPECT_EQ(cancelledShots, 0);
    EXPECT_EQ(ticks, 3) << "the repeating timer stopped itself at the third tick";
    EXPECT_FALSE(repeating.isActive());
}

TEST(RealClockTest, HandlesOutliveTheirClock)
{
    Timer timer;
    {
        RealClock clock;
        timer = clock.singleShot(1h, [] {});
        EXPECT_TRUE(timer.isActive());
    }
    EXPECT_FALSE(timer.isActive());
    timer.cancel();
}

} // namespace
} // namespace tavrin
