/*
 * An animated number is asked for its value at given millisecond times, so the tests need neither
 * a clock nor waiting. Each target set starts a linear count from the value shown at that moment,
 * and later queries read along that line.
 */
#include "app/utils/tween/count_animation.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

TEST(CountAnimationTest, FirstTargetCountsUpFromZeroLinearly)
{
    CountAnimation count(1000ms);
    count.setTarget(dec("200"), 5000);
    EXPECT_EQ(count.valueAt(5000), Decimal());
    // A quarter of the 1000 ms has passed, so a quarter of 200 is shown.
    EXPECT_EQ(count.valueAt(5250), dec("50"));
    EXPECT_TRUE(count.isRunningAt(5999));
    EXPECT_EQ(count.valueAt(6000), dec("200"));
    // The end is exclusive: at 5000 + 1000 the count already rests on its target.
    EXPECT_FALSE(count.isRunningAt(6000));
    EXPECT_EQ(count.valueAt(90000), dec("200"));
}

TEST(CountAnimationTest, ANewTargetMidCountStartsFromTheShownValueOverAFreshDuration)
{
    CountAnimation count(1000ms);
    count.setTarget(dec("100"), 0);
    count.setTarget(dec("20"), 400); // shown then: 40
    EXPECT_EQ(count.valueAt(400), dec("40"));
    // Halfway from 40 to 20, 500 ms after the change.
    EXPECT_EQ(count.valueAt(900), dec("30"));
    EXPECT_TRUE(count.isRunningAt(1399));
    EXPECT_EQ(count.valueAt(1400), dec("20"));
    // The same target again neither restarts nor moves the count.
    count.setTarget(dec("20"), 1400);
    count.setTarget(dec("20"), 1500);
    EXPECT_FALSE(count.isRunningAt(1500));
    EXPECT_EQ(count.valueAt(1500), dec("20"));
}

TEST(CountAnimationTest, ZeroTargetsAndZeroDurationsDoNotRun)
{
    CountAnimation fromZero(1000ms);
    // The count already shows zero, so there is no way to go.
    fromZero.setTarget(Decimal(), 0);
    EXPECT_FALSE(fromZero.isRunningAt(0));
    EXPECT_EQ(fromZero.valueAt(0), Decimal());

    CountAnimation instant(0ms);
    instant.setTarget(dec("7.5"), 0);
    EXPECT_FALSE(instant.isRunningAt(0));
    EXPECT_EQ(instant.valueAt(0), dec("7.5"));
}

} // namespace
} // namespace tavrin
