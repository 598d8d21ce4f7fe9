#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <optional>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class DisplayFramesTest : public ::testing::Test {
protected:
    qint64 elapsed() const { return clock.nowMs() - VirtualClock::defaultStartMs; }

    VirtualClock clock;
    QStringList called;
};

TEST_F(DisplayFramesTest, WaitersOfAFrameAreCalledTogetherInAskingOrderAndLaterAsksWaitForTheNext)
{
    EXPECT_EQ(clock.displayFrame(), 0u);
    Timer again;
    const Timer first = clock.atNextFrame([&] {
        called << QStringLiteral("first at %1").arg(elapsed());
        again = clock.atNextFrame([&] { called << QStringLiteral("again at %1").arg(elapsed()); });
    });
    clock.advanceBy(5ms);
    const Timer second = clock.atNextFrame([&] { called << QStringLiteral("second at %1").arg(elapsed()); });
    const quint64 frameAsked = clock.displayFrame();
    EXPECT_GT(frameAsked, 0u);

    clock.advanceBy(10ms);
    EXPECT_TRUE(called.isEmpty());
    clock.advanceBy(1ms);
    EXPECT_EQ(called, QStringList({QStringLiteral("first at 16"), QStringLiteral("second at 16")}));
    EXPECT_EQ(clock.displayFrame(), frameAsked + 1);
    clock.advanceBy(16ms);
    EXPECT_EQ(called.last(), QStringLiteral("again at 32"));
    EXPECT_FALSE(again.isActive());
}

TEST_F(DisplayFramesTest, ACancelledWaiterIsNeverCalledEvenByTheBeatItWasDueIn)
{
    std::optional<Timer> later;
    const Timer first = clock.atNextFrame([&] {
        called << QStringLiteral("first");
        later.reset(); // its owner goes in the same frame
    });
    later = clock.atNextFrame([&] { called << QStringLiteral("later"); });
    Timer cancelled = clock.atNextFrame([&] { called << QStringLiteral("cancelled"); });
    cancelled.cancel();

    clock.advanceBy(48ms);
    EXPECT_EQ(called, QStringList({QStringLiteral("first")}));
}

TEST_F(DisplayFramesTest, TheBeatStopsWhenNobodyWaitsAndAFrameAfterAPauseIsANewOne)
{
    const Timer once = clock.atNextFrame([&] { called << QStringLiteral("once"); });
    clock.advanceBy(16ms);
    EXPECT_EQ(called.size(), 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    const quint64 paused = clock.displayFrame();
    clock.advanceBy(100ms);
    EXPECT_EQ(clock.displayFrame(), paused);

    const Timer next = clock.atNextFrame([&] { called << QStringLiteral("next at %1").arg(elapsed()); });
    EXPECT_EQ(clock.displayFrame(), paused + 1);
    clock.advanceBy(16ms);
    EXPECT_EQ(called.last(), QStringLiteral("next at 132"));
}

} // namespace
} // namespace tavrin
