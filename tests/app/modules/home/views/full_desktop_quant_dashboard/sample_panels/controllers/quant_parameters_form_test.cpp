/*
 * Checks how typed numbers become strategy parameters and what the parameters form says about
 * them. The field text keeps what the user types apart from the value its owner hands back, while
 * the form functions take a definition and return a changed copy, a problem or a note. The open
 * tab is the one piece of form state tested here, and it depends on which point was shown last.
 * Everything runs without widgets.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_number_field_text.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_parameters_form.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// The tests rely on this definition being valid and on its starting periods, 20 fast and 60 slow.
StrategyDefinition sample() { return StrategyDefinition::dualSma(QStringLiteral("s-1"), QStringLiteral("双均线")); }

TEST(QuantNumberFieldText, RoundsCountsHalfAwayFromZeroAndShowsOneDecimal)
{
    struct Case {
        double typed;
        qint64 rounded;
        QString display;
    };
    // Halves move away from zero, so 12.5 gives 13 and -2.5 gives -3. The display text is rounded
    // separately, to one decimal: 5.26 counts as 5 but reads 5.3, and a whole 20 gets no decimal.
    const QList<Case> cases{{12.6, 13, QStringLiteral("12.6")}, {12.5, 13, QStringLiteral("12.5")},
                            {12.4, 12, QStringLiteral("12.4")}, {-2.5, -3, QStringLiteral("-2.5")},
                            {20, 20, QStringLiteral("20")},     {5.26, 5, QStringLiteral("5.3")},
                            {0.5, 1, QStringLiteral("0.5")}};
    for (const Case &c : cases) {
        EXPECT_EQ(QuantNumberFieldText::rounded(c.typed), c.rounded) << c.typed;
        EXPECT_EQ(QuantNumberFieldText::displayText(c.typed), c.display) << c.typed;
    }
    // Periods and the quantity are counts, so they are rounded on their way into the definition.
    EXPECT_EQ(QuantParametersForm::withFastPeriod(sample(), 12.6).fastPeriod, 13);
    EXPECT_EQ(QuantParametersForm::withSlowPeriod(sample(), 59.5).slowPeriod, 60);
    EXPECT_EQ(QuantParametersForm::withQuantity(sample(), 99.5).quantity, 100);
    // Percentages go through as typed.
    EXPECT_EQ(QuantParametersForm::withStopLoss(sample(), 2.5).stopLossPercent, 2.5);
    EXPECT_EQ(QuantParametersForm::withTakeProfit(sample(), 15.25).takeProfitPercent, 15.25);
}

TEST(QuantNumberFieldText, KeepsTypedTextWhileFocusedAndIgnoresLetters)
{
    QuantNumberFieldText field(20);
    // The number is returned unrounded; rounding is left to the owner, which answers through
    // rebuild.
    EXPECT_EQ(field.edit(QStringLiteral("12.6")), 12.6);
    // The owner rounds and rebuilds with 13 while the field has focus.
    field.rebuild(13, true);
    EXPECT_EQ(field.text(), QStringLiteral("12.6"));
    // Completing the edit drops the typed text and shows the value of the last rebuild, here 13.
    field.complete();
    EXPECT_EQ(field.text(), QStringLiteral("13"));

    // Text that is not a number gives no value for the owner to store, yet stays visible until the
    // edit completes and 13 returns.
    EXPECT_EQ(field.edit(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    field.complete();
    EXPECT_EQ(field.text(), QStringLiteral("13"));

    // Without focus there is no typing to protect, so the new value shows at once.
    field.rebuild(40, false);
    EXPECT_EQ(field.text(), QStringLiteral("40"));
    // The same focus rule applied to plain text: a half-typed symbol survives a rebuild only while
    // its field has focus.
    EXPECT_EQ(quantTextOnRebuild(QStringLiteral("AAP"), QStringLiteral("MSFT.US"), true), QStringLiteral("AAP"));
    EXPECT_EQ(quantTextOnRebuild(QStringLiteral("AAP"), QStringLiteral("MSFT.US"), false), QStringLiteral("MSFT.US"));
}

TEST(QuantParametersForm, ShowsTheFirstProblemInCheckOrder)
{
    struct Case {
        std::function<void(StrategyDefinition &)> edit;
        std::optional<QString> problem;
    };
    // Several cases break two rules at once, and the expected text shows which is checked first.
    // The order is name, product, periods above zero, fast below slow, quantity, negative
    // percentages, then enabled rules. A name or product made only of spaces counts as blank.
    const QList<Case> cases{
        {[](StrategyDefinition &) {}, std::nullopt},
        // Blank name and blank product: the name is checked first.
        {[](StrategyDefinition &d) { d.name = QStringLiteral(" "); d.symbol.clear(); }, QStringLiteral("策略名称不能为空")},
        {[](StrategyDefinition &d) { d.symbol = QStringLiteral("  "); d.fastPeriod = 0; }, QStringLiteral("交易产品不能为空")},
        {[](StrategyDefinition &d) { d.fastPeriod = 0; d.quantity = 0; }, QStringLiteral("均线周期必须大于零")},
        {[](StrategyDefinition &d) { d.fastPeriod = 1; d.slowPeriod = 1; }, QStringLiteral("均线周期必须大于零")},
        {[](StrategyDefinition &d) { d.fastPeriod = 60; d.quantity = 0; }, QStringLiteral("短期均线周期必须小于长期均线周期")},
        {[](StrategyDefinition &d) { d.quantity = 0; d.stopLossPercent = -1; }, QStringLiteral("交易数量必须大于零")},
        {[](StrategyDefinition &d) { d.buyEnabled = d.closeEnabled = false; d.stopLossPercent = -1; },
         QStringLiteral("止损和止盈不能为负数")},
        {[](StrategyDefinition &d) { d.buyEnabled = d.closeEnabled = false; }, QStringLiteral("至少启用一条交易规则")},
    };
    for (const Case &c : cases) {
        // Each case edits a fresh definition, so no problem carries over to the next.
        StrategyDefinition definition = sample();
        c.edit(definition);
        // The valid case has no text, so "none" stands in for it in a failure message.
        EXPECT_EQ(QuantParametersForm::problem(definition), c.problem) << c.problem.value_or(QStringLiteral("none")).toStdString();
    }

    // A fast period of 60 equals the slow one, and equal is already too long: the fast period must
    // be strictly shorter.
    const StrategyDefinition equal = QuantParametersForm::withFastPeriod(sample(), 60);
    EXPECT_EQ(QuantParametersForm::periodNote(equal), QStringLiteral("短期周期必须小于长期周期。"));
    EXPECT_EQ(QuantParametersForm::periodNote(sample()), std::nullopt);
    // The rule texts follow the periods also with both rules off.
    StrategyDefinition off = sample();
    off.buyEnabled = off.closeEnabled = false;
    EXPECT_TRUE(QuantParametersForm::buyCondition(off).startsWith(QStringLiteral("SMA(20) ")));
    EXPECT_TRUE(QuantParametersForm::closeCondition(off).endsWith(QStringLiteral(" SMA(60)")));
}

TEST(QuantParametersForm, StartsOnTheFirstTabForEveryNewPoint)
{
    // The tab returns to the first one only when the shown id differs from the last. Showing the
    // same id again, or no point twice in a row, counts as a rebuild and keeps the user's tab;
    // going from p-1 to p-2 resets it.
    QuantParametersForm form;
    form.showPoint(std::nullopt);
    EXPECT_EQ(form.tab(), QStringLiteral("策略参数"));
    form.selectTab(QStringLiteral("风险控制"));
    form.showPoint(std::nullopt);
    EXPECT_EQ(form.tab(), QStringLiteral("风险控制"));
    form.showPoint(QStringLiteral("p-1"));
    EXPECT_EQ(form.tab(), QStringLiteral("策略参数"));
    form.selectTab(QStringLiteral("交易规则"));
    form.showPoint(QStringLiteral("p-1"));
    EXPECT_EQ(form.tab(), QStringLiteral("交易规则"));
    form.showPoint(QStringLiteral("p-2"));
    EXPECT_EQ(form.tab(), QStringLiteral("策略参数"));
}

TEST(QuantParametersForm, StatusLineFollowsThePoint)
{
    const OptimizationResultPoint tested(QStringLiteral("a"), {}, {{OptimizationMetric::sharpeRatio, 1}},
                                         OptimizationPointStatus::tested);
    const OptimizationResultPoint invalid(QStringLiteral("b"), {}, {}, OptimizationPointStatus::invalid);
    const OptimizationResultPoint untested(QStringLiteral("c"), {}, {}, OptimizationPointStatus::untested);
    // A null pointer means that nothing is selected yet, which has its own text and muted tone,
    // apart from a selected point that was never tested.
    EXPECT_EQ(QuantParametersForm::status(nullptr).text, QStringLiteral("请在曲面或排行中选择组合"));
    EXPECT_EQ(QuantParametersForm::status(nullptr).tone, QuantSampleTone::muted);
    EXPECT_EQ(QuantParametersForm::status(&tested).tone, QuantSampleTone::positive);
    EXPECT_EQ(QuantParametersForm::status(&invalid).text, QStringLiteral("无效参数组合"));
    EXPECT_EQ(QuantParametersForm::status(&invalid).tone, QuantSampleTone::negative);
    EXPECT_EQ(QuantParametersForm::status(&untested).text, QStringLiteral("该组合尚未测试"));
    EXPECT_EQ(QuantParametersForm::status(&untested).tone, QuantSampleTone::warning);
}

} // namespace
} // namespace tavrin
