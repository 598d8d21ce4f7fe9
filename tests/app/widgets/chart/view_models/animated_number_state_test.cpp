/*
 * Checks how a number label reacts to a new text: count towards it, keep still, or take it at
 * once. A state starts from the first text; update then compares the old and new inputs and sets
 * where the next count starts, and displayUnits and rollingText read the value for a given
 * progress. Values are counted in whole units of the last decimal, so 1,234.50 is 123450. Call
 * update before reading a roll, as it sets both ends.
 */
#include "app/widgets/chart/view_models/animated_number_state.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Fields are filled by position: animation on, selection off. Two inputs made without an identity
// count as the same number, so they may roll.
AnimatedNumberInputs inputs(const char *text, QVariant identity = {})
{
    return {QString::fromUtf8(text), true, false, std::move(identity)};
}

TEST(AnimatedNumberState, ChangesRollSnapOrRestByTheirForm)
{
    struct Case {
        const char *from;
        const char *to;
        AnimatedNumberStep step;
        const char *fromUnits; // where the next roll starts
    };
    const Case cases[] = {
        {"1,234.50", "1,240.00", AnimatedNumberStep::roll, "123450"},
        {"1.00", "1.00", AnimatedNumberStep::keep, "100"},
        // Same value, new grouping: nothing to count.
        {"1234.50", "1,234.50", AnimatedNumberStep::rest, "123450"},
        // Whole numbers slide instead of counting.
        {"12", "13", AnimatedNumberStep::rest, "12"},
        {"12.5%", "12.50%", AnimatedNumberStep::rest, "1250"},
        {"$1.00", "1.00", AnimatedNumberStep::rest, "100"},
        {"1.00", "N/A", AnimatedNumberStep::rest, "0"},
        {"N/A", "1.00", AnimatedNumberStep::rest, "100"},
        {"-1.00", "+2.00", AnimatedNumberStep::roll, "-100"},
    };
    for (const Case &c : cases) {
        AnimatedNumberState state(QString::fromUtf8(c.from));
        // Progress 1.0 says that no earlier roll is still under way, so the old text's own value
        // is on screen.
        EXPECT_EQ(state.update(inputs(c.from), inputs(c.to), 1.0), c.step) << c.from << " -> " << c.to;
        // A roll starts at the old value. A rest mostly takes the new one (12.5% to 12.50% gives
        // 1250), but whole numbers keep the old 12, and a text without a number gives 0.
        EXPECT_EQ(state.fromUnits(), mpz_class(c.fromUnits)) << c.from << " -> " << c.to;
    }
}

TEST(AnimatedNumberState, CountsExactlyWithEasedProgressInTheNewForm)
{
    AnimatedNumberState state(QStringLiteral("1,234.50"));
    ASSERT_EQ(state.update(inputs("1,234.50"), inputs("1,240.00"), 1.0), AnimatedNumberStep::roll);
    // 550 units apart; eased 0.5 is 0.875, 0.25 is 0.578125.
    EXPECT_EQ(state.displayUnits(0), mpz_class(123450));
    EXPECT_EQ(state.displayUnits(0.25), mpz_class(123450 + 317)); // 317.96875 truncated
    EXPECT_EQ(state.displayUnits(0.5), mpz_class(123450 + 481));  // 481.25 truncated
    EXPECT_EQ(state.displayUnits(1), mpz_class(124000));
    // 123450 + 481 is 123931, written with the new text's grouping and two decimals. With the last
    // argument true, the text passed in is returned as it is, even at progress 0.5.
    EXPECT_EQ(state.rollingText(QStringLiteral("1,240.00"), 0.5, false), QStringLiteral("1,239.31"));
    EXPECT_EQ(state.rollingText(QStringLiteral("1,240.00"), 0.5, true), QStringLiteral("1,240.00"));
}

TEST(AnimatedNumberState, ASecondChangeMidRollStartsFromTheValueOnScreen)
{
    AnimatedNumberState state(QStringLiteral("0.00"));
    state.update(inputs("0.00"), inputs("10.00"), 1.0);
    const mpz_class shown = state.displayUnits(0.5); // 875
    ASSERT_EQ(shown, mpz_class(875));
    // The state works out the 875 itself from the progress passed in, 0.5 of the way through the
    // first roll. Passing 1.0 here would start from 1000 and make the number jump.
    EXPECT_EQ(state.update(inputs("10.00"), inputs("20.00"), 0.5), AnimatedNumberStep::roll);
    EXPECT_EQ(state.fromUnits(), shown);
    EXPECT_EQ(state.displayUnits(0), shown);
    // Reaching the value on screen exactly needs no roll.
    AnimatedNumberState exact(QStringLiteral("0.00"));
    // At half progress 8.75 is already on screen as 875 units, so start and target are equal.
    exact.update(inputs("0.00"), inputs("10.00"), 1.0);
    EXPECT_EQ(exact.update(inputs("10.00"), inputs("8.75"), 0.5), AnimatedNumberStep::rest);
}

TEST(AnimatedNumberState, NegativeToPositiveTakesTheNewSignForm)
{
    AnimatedNumberState state(QStringLiteral("-1.00"));
    state.update(inputs("-1.00"), inputs("+2.00"), 1.0);
    QStringList seen;
    // The way from -100 to 200 is 300 units. At 0.05 that gives 42.7875, cut to 42, so -58 shows:
    // the distance covered is truncated, not the sum. The plus appears once the value has passed
    // zero.
    for (const double t : {0.0, 0.05, 0.1, 0.2, 1.0})
        seen << state.rollingText(QStringLiteral("+2.00"), t, false);
    // Eased: 0, 0.142625, 0.271, 0.488.
    EXPECT_EQ(seen.join(u' '), QStringLiteral("-1.00 -0.58 -0.19 +0.46 +2.00"));
}

TEST(AnimatedNumberState, IdentityMotionAndSelectionSnap)
{
    {
        AnimatedNumberState state(QStringLiteral("1.00"));
        // Identity 2 is another number than identity 1, so counting between them would mean
        // nothing; the start goes straight to 200.
        EXPECT_EQ(state.update(inputs("1.00", 1), inputs("2.00", 2), 1.0), AnimatedNumberStep::rest);
        EXPECT_EQ(state.fromUnits(), mpz_class(200));
    }
    {
        AnimatedNumberState state(QStringLiteral("1.00"));
        AnimatedNumberInputs next = inputs("2.00");
        next.selectable = true;
        EXPECT_EQ(state.update(inputs("1.00"), next, 1.0), AnimatedNumberStep::rest);
        EXPECT_EQ(state.form(true), AnimatedNumberForm::selectable);
    }
    {
        AnimatedNumberState state(QStringLiteral("1.00"));
        AnimatedNumberInputs next = inputs("2.00");
        next.animate = false;
        EXPECT_EQ(state.update(inputs("1.00"), next, 1.0), AnimatedNumberStep::rest);
    }
    {
        AnimatedNumberState state(QStringLiteral("1.00"));
        state.update(inputs("1.00"), inputs("2.00"), 1.0);
        // Turned on after a roll from 100 to 200 was set up, reduced motion moves the start to the
        // target at once and makes later changes rest.
        state.setReduceMotion(true, QStringLiteral("2.00"));
        EXPECT_EQ(state.fromUnits(), mpz_class(200));
        EXPECT_EQ(state.update(inputs("2.00"), inputs("3.00"), 1.0), AnimatedNumberStep::rest);
    }
}

TEST(AnimatedNumberState, OnlyWholeNumbersOfOneIdentitySlide)
{
    struct Case {
        const char *from;
        const char *to;
        int fromIdentity;
        int toIdentity;
        bool slides;
    };
    // Both sides must be whole numbers of the same identity. A changed suffix does not matter (12
    // to 12%), but decimals or a text without a number on either side prevent the slide.
    const Case cases[] = {
        {"12", "13", 1, 1, true},   {"12", "13", 1, 2, false},  {"12", "12%", 1, 1, true},
        {"12", "1.5", 1, 1, false}, {"1.5", "12", 1, 1, false}, {"12", "N/A", 1, 1, false},
    };
    for (const Case &c : cases) {
        AnimatedNumberState state(QString::fromUtf8(c.from));
        // Take the form before update, which moves the state on to the new text; slides needs the
        // old form to compare with.
        const AnimatedNumberForm before = state.form(false);
        const AnimatedNumberInputs previous = inputs(c.from, c.fromIdentity);
        const AnimatedNumberInputs next = inputs(c.to, c.toIdentity);
        state.update(previous, next, 1.0);
        EXPECT_EQ(state.slides(previous, before, next), c.slides) << c.from << " -> " << c.to;
    }
}

TEST(AnimatedNumberState, MinusZeroAtRestKeepsItsText)
{
    // Zero units carry no sign, so the minus can come only from the text passed in. Formatting the
    // units at rest would lose it.
    AnimatedNumberState state(QStringLiteral("-0.00"));
    EXPECT_EQ(state.fromUnits(), mpz_class(0));
    EXPECT_EQ(state.rollingText(QStringLiteral("-0.00"), 1.0, true), QStringLiteral("-0.00"));
}

} // namespace
} // namespace tavrin
