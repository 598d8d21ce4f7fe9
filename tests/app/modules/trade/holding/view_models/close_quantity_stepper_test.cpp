/*
 * Checks two sets of input rules without network, clock or events: how a close quantity moves in
 * steps between one step and the whole position, and which prices an order change accepts. Both
 * derive their unit from the number of decimals in a given number, so the way a position or price
 * is written decides the expected results. The tables pair an input with its result, and the loops
 * run them case by case.
 */
#include "app/modules/trade/holding/view_models/close_quantity_stepper.h"
#include "app/utils/format/key_text.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

Decimal exact(const char *text) { return Decimal::parse(QByteArrayView(text)); }

TEST(CloseQuantityStepperTest, StepsByTheLastDecimalPlaceBetweenOneStepAndTheWhole)
{
    struct Case {
        const char *position;
        const char *step;
        bool locked;
        int lowerTimes;
        const char *lowest;
    };
    // The step is one unit of the last decimal place: 2.25 gives 0.01 and 10 gives 1. A position
    // of exactly one step is locked. The lowering counts go past what is needed (10 reaches 1
    // after nine), so they also show that the value stops at one step.
    const Case cases[] = {
        {"1", "1", true, 3, "1"},
        {"10", "1", false, 20, "1"},
        {"0.5", "0.1", false, 9, "0.1"},
        {"2.25", "0.01", false, 500, "0.01"},
        {"0.01", "0.01", true, 1, "0.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        CloseQuantityStepper stepper(exact(c.position));
        EXPECT_EQ(stepper.value(), exact(c.position)); // starts at the whole
        EXPECT_EQ(stepper.step(), exact(c.step));
        EXPECT_EQ(stepper.locked(), c.locked);
        EXPECT_FALSE(stepper.canRaise());
        for (int i = 0; i < c.lowerTimes; ++i)
            stepper.lower();
        EXPECT_EQ(stepper.value(), exact(c.lowest));
        EXPECT_FALSE(stepper.canLower());
    }
}

TEST(CloseQuantityStepperTest, TheSliderAndTypedTextStayOnWholeStepsAndNeverReachZero)
{
    CloseQuantityStepper ten(exact("10"));
    EXPECT_EQ(ten.percent(), 100);
    const struct {
        int percent;
        const char *value;
    } slides[] = {{35, "3"}, {5, "1"}, {0, "1"}, {100, "10"}};
    // Percentages are cut down to whole steps: 35% of 10 is 3.5 and gives 3. At 5% the cut would
    // give 0, so one step is used instead.
    for (const auto &slide : slides) {
        ten.setPercent(slide.percent);
        EXPECT_EQ(ten.value(), exact(slide.value)) << slide.percent;
    }
    CloseQuantityStepper half(exact("0.5"));
    // 0.5 is five steps of 0.1; half of that is 2.5 steps, cut to two.
    half.setPercent(50);
    EXPECT_EQ(half.value(), exact("0.2"));
    EXPECT_TRUE(half.setText(QStringLiteral("0.37")));
    EXPECT_EQ(half.value(), exact("0.3"));
    // Text above the position is accepted and set to the whole, while text that is no number is
    // refused with false.
    EXPECT_TRUE(half.setText(QStringLiteral("9")));
    EXPECT_EQ(half.value(), exact("0.5"));
    EXPECT_FALSE(half.setText(QStringLiteral("1..2")));
    EXPECT_EQ(half.stepCount(), 5);
    half.setSteps(2);
    EXPECT_EQ(half.value(), exact("0.2"));
    // A locked position ignores the slider.
    CloseQuantityStepper one(exact("1"));
    one.setPercent(10);
    EXPECT_EQ(one.value(), exact("1"));
}

TEST(ModifyOrderRulesTest, StopsLieOnTheirSideOfTheReferencePrice)
{
    using Field = ModifyOrderRules::Field;
    const auto error = [](const char *key) { return std::optional<QString>(keyText(QString::fromLatin1(key))); };
    struct Case {
        const char *what;
        bool buy;
        const char *reference;
        Field field;
        const char *text;
        bool valid;
        const char *errorKey; // the start of the message's key
    };
    // The least distance is ten times the last decimal place of the reference. For 1.2345 it is
    // 0.001, so a buy's take-profit starts at 1.2355 and its stop-loss ends at 1.2335; for 100 it
    // is 10. A zero skips the distance check, as it means no stop.
    const Case cases[] = {
        {"zero means no stop", true, "1.2345", Field::takeProfit, "0", true, ""},
        {"zero means no stop (sell)", false, "1.2345", Field::stopLoss, "0", true, ""},
        {"empty", true, "1.2345", Field::takeProfit, "", false, "errorTip_required"},
        {"two points", true, "1.2345", Field::takeProfit, "1.2.3", false, "errorTip_number"},
        {"buy take-profit one unit above", true, "1.2345", Field::takeProfit, "1.2355", true, ""},
        {"buy take-profit too close", true, "1.2345", Field::takeProfit, "1.235", false, "errorTip_min"},
        {"buy stop-loss one unit below", true, "1.2345", Field::stopLoss, "1.2335", true, ""},
        {"buy stop-loss too close", true, "1.2345", Field::stopLoss, "1.234", false, "errorTip_max"},
        {"sell take-profit below", false, "1.2345", Field::takeProfit, "1.2335", true, ""},
        {"sell stop-loss above", false, "1.2345", Field::stopLoss, "1.2355", true, ""},
        {"a whole price's unit is 10", true, "100", Field::takeProfit, "109", false, "errorTip_min"},
        {"a whole price's unit is 10 (at it)", true, "100", Field::takeProfit, "110", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ModifyOrderRules rules(c.buy, exact(c.reference), exact(c.reference));
        const std::optional<QString> answer = rules.validate(c.field, QString::fromLatin1(c.text));
        // validate returns the message of a failure, so an empty optional means the text was
        // accepted.
        EXPECT_EQ(!answer.has_value(), c.valid);
        // The required message is compared in full; for the other failures the refusal itself is
        // what is checked.
        if (!c.valid && QByteArrayView(c.errorKey) == "errorTip_required") {
            EXPECT_EQ(answer, error(c.errorKey));
        }
    }
    // A limit order's price: its own text passes; a buy must lie 0.01 under
    // the current ask, a sell 0.01 above the bid.
    const ModifyOrderRules buy(true, exact("1.5"), exact("1.6"));
    EXPECT_FALSE(buy.validate(Field::price, QStringLiteral("1.5"), QStringLiteral("1.5")));
    // 1.6 less 0.01 is 1.59, the highest price a buy may take, so 1.595 is refused.
    EXPECT_FALSE(buy.validate(Field::price, QStringLiteral("1.59")));
    EXPECT_TRUE(buy.validate(Field::price, QStringLiteral("1.595")));
    const ModifyOrderRules sell(false, exact("1.5"), exact("1.6"));
    // The limit itself is too close: a sell starts at 1.61, which is 1.6 plus 0.01.
    EXPECT_TRUE(sell.validate(Field::price, QStringLiteral("1.6")));
    EXPECT_FALSE(sell.validate(Field::price, QStringLiteral("1.61")));
}

} // namespace
} // namespace tavrin::test
