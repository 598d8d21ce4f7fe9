/*
 * Drives AnimatedCounter on a virtual clock and reads its text at chosen moments, so the numbers
 * are exact and no test waits in real time. The count moves linearly from the shown number to the
 * new value over the given duration. The pending timers of the clock tell whether a counter that
 * has settled, or is hidden, still asks for frames.
 */
#include "app/widgets/numbers/animated_counter.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

class AnimatedCounterTest : public ::testing::Test {
protected:
    // Declared before the override that refers to it: members are destroyed in reverse order, so
    // the override ends while the clock still exists.
    VirtualClock clock;
    Clock::Override useClock{clock};
};

TEST_F(AnimatedCounterTest, CountsUpFromZeroAndSettlesCutToTwoDecimals)
{
    AnimatedCounter counter(dec("1234.5678"), 1000ms);
    EXPECT_EQ(counter.text(), QStringLiteral("0.00"));
    EXPECT_TRUE(counter.isCounting());
    // Frames come every 16 ms: 480 ms is the 30th. 0.48 of 1234.5678 is
    // 592.592544: cut, not rounded.
    clock.advanceBy(480ms);
    EXPECT_EQ(counter.text(), QStringLiteral("592.59"));
    // 480 + 519 is 999 ms, the last millisecond at which the count must still run; the next one
    // completes it.
    clock.advanceBy(519ms);
    EXPECT_TRUE(counter.isCounting());
    clock.advanceBy(1ms);
    EXPECT_EQ(counter.text(), QStringLiteral("1,234.56"));
    EXPECT_FALSE(counter.isCounting());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(AnimatedCounterTest, ANewValueMidCountContinuesFromTheShownNumber)
{
    AnimatedCounter counter(dec("1000"), 1000ms);
    // 400 ms is the 25th frame of 16 ms, so the text stands at exactly 0.4 of 1000.
    clock.advanceBy(400ms);
    ASSERT_EQ(counter.text(), QStringLiteral("400.00"));
    counter.setValue(dec("200"));
    EXPECT_EQ(counter.text(), QStringLiteral("400.00"));
    clock.advanceBy(480ms);
    // 0.48 of the way from 400 down to 200, over a fresh second.
    EXPECT_EQ(counter.text(), QStringLiteral("304.00"));
    clock.advanceBy(519ms);
    EXPECT_TRUE(counter.isCounting());
    clock.advanceBy(1ms);
    EXPECT_EQ(counter.text(), QStringLiteral("200.00"));
    EXPECT_FALSE(counter.isCounting());
}

TEST_F(AnimatedCounterTest, ZeroShowsAtOnceWithoutCounting)
{
    AnimatedCounter counter(Decimal(), 900ms);
    EXPECT_EQ(counter.text(), QStringLiteral("0.00"));
    EXPECT_FALSE(counter.isCounting());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

// A hidden counter spends no frames; shown again it shows where the count
// stands by then and counts on to its end.
TEST_F(AnimatedCounterTest, AHiddenCounterRunsNoFramesAndShownAgainShowsWhereTheCountStands)
{
    QWidget page;
    auto *counter = new AnimatedCounter(dec("1000"), 1000ms, std::nullopt, &page);
    page.show();
    clock.advanceBy(400ms);
    ASSERT_EQ(counter->text(), QStringLiteral("400.00"));
    page.hide();
    EXPECT_FALSE(counter->isCounting());
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advanceBy(200ms);
    EXPECT_EQ(counter->text(), QStringLiteral("400.00"));
    page.show();
    // 400 + 200 is 600 ms since the start, so the hidden time counts. 600 is no multiple of 16, so
    // the text comes from the elapsed time at the show, not from a frame.
    EXPECT_EQ(counter->text(), QStringLiteral("600.00"));
    EXPECT_TRUE(counter->isCounting());
    clock.advanceBy(400ms);
    EXPECT_EQ(counter->text(), QStringLiteral("1,000.00"));
    EXPECT_FALSE(counter->isCounting());
}

} // namespace
} // namespace tavrin
