/*
 * Tests the sizing form, which holds edits of a strategy's capital and protection settings until
 * they are flushed into the composition, and the controller that flushes several editors together.
 * The form works by signature: `pending` says whether its texts differ from what it last took
 * over, and `synchronize` whether the composition has changed in something the signature covers.
 * `flush` throws on invalid input, while `apply` turns that into a status text. The controller
 * knows an editor by its address and two callbacks.
 */
#include "app/quant/presentation/workbench/controllers/quant_settings_form_controller.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/quant/presentation/workbench/controllers/quant_strategy_sizing_form.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// The example strategy: one entry action ("entry"), its protections unset.
class SizingFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    }
    void TearDown() override { TranslationLocale::apply(previous); }

    // Fills in both protections that a flush demands. The blanks around 5 matter: the flush test
    // expects the stored value without them.
    void protect(QuantStrategySizingForm &form)
    {
        form.setProtectionMode(q("entry"), q("stopLoss"), q("percent"));
        form.setProtectionValue(q("entry"), q("stopLoss"), q(" 5 "));
        form.setProtectionMode(q("entry"), q("takeProfit"), q("price"));
        form.setProtectionValue(q("entry"), q("takeProfit"), q("120"));
    }

    AppLocale previous = TranslationLocale::fallback();
    StrategyComposition composition = test::exampleComposition();
};

TEST_F(SizingFormTest, AnUntouchedCompositionReadsAsCashWithDefaultTexts)
{
    const QuantStrategySizingForm form(composition);
    EXPECT_FALSE(form.margin());
    EXPECT_EQ(form.leverage(), q("1"));
    EXPECT_EQ(form.percent(), q("10"));
    ASSERT_EQ(form.protections().size(), 1);
    EXPECT_EQ(form.protections()[0].nodeId, q("entry"));
    // A mode of none shows no value, whatever the node keeps.
    EXPECT_EQ(form.protections()[0].fields.stopLossValue, QString());
    EXPECT_FALSE(form.pending());
    EXPECT_FALSE(form.marginError());
    EXPECT_FALSE(form.estimate(q("1000"), q("USD")));
}

TEST_F(SizingFormTest, MarginTextsAreCheckedAsTyped)
{
    QuantStrategySizingForm form(composition);
    form.setMargin(true);
    const QString leverageText = q("杠杆倍数请输入 1–1000 的整数");
    const QString percentText = q("单次资金比例须大于 0 且不超过 100%");
    struct Case {
        const char *leverage;
        const char *percent;
        std::optional<QString> error;
    };
    // Leverage is checked as text, not just as a number: "01" and "+5" are refused although both
    // would parse to allowed values. Outer blanks are ignored, so " 5 " passes, and 100 percent is
    // still allowed. A percentage that is no number gets a message about decimals instead of the
    // range message.
    for (const Case &c : {Case{"0", "10", leverageText}, Case{"1001", "10", leverageText}, Case{"01", "10", leverageText},
                          Case{"+5", "10", leverageText}, Case{"2.5", "10", leverageText}, Case{"5", "0", percentText},
                          Case{"5", "100.5", percentText}, Case{"5", "abc", q("Finite decimal required")},
                          Case{" 5 ", "100", std::nullopt}}) {
        SCOPED_TRACE(c.leverage + std::string(" / ") + c.percent);
        form.setLeverage(q(c.leverage));
        form.setPercent(q(c.percent));
        EXPECT_EQ(form.marginError(), c.error);
        EXPECT_EQ(form.estimate(q("1000"), q("USD")).has_value(), !c.error.has_value());
    }
}

TEST_F(SizingFormTest, TheEstimateFollowsTheEquityOrSaysItIsNotReady)
{
    QuantStrategySizingForm form(composition);
    form.setMargin(true);
    form.setLeverage(q("5"));
    form.setPercent(q("20"));
    // 20% of an equity of 1000 is a margin budget of 200, and five times leverage makes that a
    // notional ceiling of 1000.
    EXPECT_EQ(form.estimate(q("1000"), q("USD")),
              q("按当前权益 1000 USD 估算：\n单次保证金及费用预算 ≤ 200 USD\n未扣费用的名义金额上限 1000 USD"));
    // A dash in place of the equity is no number, so a fixed sentence replaces the figures; the
    // estimate is still present.
    EXPECT_EQ(form.estimate(q("—"), q("—")), q("权益尚未就绪；执行时由引擎计算资金预算。"));
}

TEST_F(SizingFormTest, PendingFollowsTheFormSignature)
{
    QuantStrategySizingForm form(composition);
    form.setMargin(true);
    EXPECT_TRUE(form.pending());
    form.setMargin(false);
    EXPECT_FALSE(form.pending()) << "to margin and back leaves nothing to write";
    // The raw text is compared, so "1 " differs from "1" even though the trimmed value would be
    // the same.
    form.setLeverage(q("1 "));
    EXPECT_TRUE(form.pending()) << "a blank counts as an edit";
}

TEST_F(SizingFormTest, AChangeTheSignatureCoversDropsTheEditOthersKeepIt)
{
    QuantStrategySizingForm form(composition);
    form.setPercent(q("33"));
    // Moving a node changes the composition but not the signature, so the unsaved 33 survives.
    // Changing `entryPercent` touches a covered setting, so the composition wins and the edit is
    // lost.
    CompositionNodeEditing::move(composition, CompositionNodeId(q("entry")), {400, 400});
    EXPECT_FALSE(form.synchronize(composition));
    EXPECT_EQ(form.percent(), q("33"));
    CompositionContextConfiguration::configure(composition, q("entryPercent"), q("12"));
    EXPECT_TRUE(form.synchronize(composition));
    EXPECT_EQ(form.percent(), q("12"));
    EXPECT_FALSE(form.pending());
}

TEST_F(SizingFormTest, AFlushOfAnUntouchedInvalidFormFailsAndChangesNothing)
{
    QuantStrategySizingForm form(composition);
    const JsonObject before = composition.toJson();
    QuantSettingsFormController controller;
    controller.registerEditor(&form, [&form] { return form.pending(); }, [&] { form.flush(composition); });
    // The controller flushes an editor even when it reports nothing pending, which is how the
    // unset protections come to light.
    EXPECT_FALSE(controller.hasPendingChanges());
    try {
        controller.flush();
        FAIL() << "the unset protection passed";
    } catch (const FormatException &failure) {
        EXPECT_TRUE(failure.message().startsWith(composition.node(u"entry")->label +
                                                 q("：每次开仓和加仓必须同时设置止损、止盈")))
            << failure.message().toStdString();
    }
    // Validation has to finish before the first write, or a failed flush would leave the
    // composition half changed.
    EXPECT_EQ(composition.toJson(), before);
}

TEST_F(SizingFormTest, AFlushWritesPendingEditsOnce)
{
    QuantStrategySizingForm form(composition);
    protect(form);
    form.setPercent(q(" 25 "));
    ASSERT_TRUE(form.pending());
    form.flush(composition);
    EXPECT_FALSE(form.pending());
    // The flush also writes the untouched cash model and leverage, and it stores trimmed texts: "
    // 25 " becomes "25".
    EXPECT_EQ(composition.settings().value(u"capitalModel"), q("cash"));
    EXPECT_EQ(composition.settings().value(u"leverage"), q("1"));
    EXPECT_EQ(composition.settings().value(u"entryPercent"), q("25"));
    EXPECT_EQ(composition.node(u"entry")->settings.value(u"stopLossValue"), q("5"));
    EXPECT_FALSE(form.synchronize(composition)) << "its own write is not a change elsewhere";
    EXPECT_FALSE(form.status());
}

TEST_F(SizingFormTest, ApplyReportsItsOutcomeAndAnyEditClearsIt)
{
    QuantStrategySizingForm form(composition);
    int changed = 0;
    int applied = 0;
    // The protections are unset, so `apply` fails in its validation: it reports the error as a
    // status instead of throwing, and `changed` is not called.
    test::runTask(form.apply(composition, [&changed] { ++changed; }, {}, false));
    ASSERT_TRUE(form.status());
    EXPECT_TRUE(form.status()->startsWith(q("FormatException: "))) << form.status()->toStdString();
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(form.saving());
    protect(form);
    EXPECT_FALSE(form.status());
    test::runTask(form.apply(
        composition, [&changed] { ++changed; },
        [&applied]() -> QCoro::Task<void> {
            ++applied;
            co_return;
        },
        true));
    EXPECT_EQ(form.status(), q("已保存；下次启动策略使用新参数，现有持仓不变。"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(form.pending());
}

TEST(QuantSettingsFormControllerTest, AsksAndFlushesInOrderAndStopsAtAFailure)
{
    QuantSettingsFormController controller;
    QStringList calls;
    // Just the addresses of these integers matter; they stand for the editors.
    int a = 0, b = 0, c = 0;
    controller.registerEditor(&a, [&] { calls << q("dirty a"); return false; }, [&] { calls << q("flush a"); });
    controller.registerEditor(&b, [&] { calls << q("dirty b"); return true; },
                              [&] {
                                  calls << q("flush b");
                                  throw StateError(q("refused"));
                              });
    controller.registerEditor(&c, [&] { calls << q("dirty c"); return true; }, [&] { calls << q("flush c"); });
    EXPECT_TRUE(controller.hasPendingChanges());
    EXPECT_THROW(controller.flush(), StateError);
    // The question stops at the first editor with changes, so "dirty c" is missing. Flushing goes
    // by registration order: a is flushed though it reported no changes, and the throw from b
    // keeps c from being flushed.
    EXPECT_EQ(calls, (QStringList{q("dirty a"), q("dirty b"), q("flush a"), q("flush b")}));
    // A second record of an editor replaces the first in its place.
    controller.registerEditor(&b, [] { return false; }, [] {});
    controller.unregisterEditor(&c);
    EXPECT_FALSE(controller.hasPendingChanges());
    // Nothing throws now, because the replacement of b's record took its refusing flush away.
    EXPECT_NO_THROW(controller.flush());
    EXPECT_TRUE(controller.registered(&b));
    EXPECT_FALSE(controller.registered(&c));
}

} // namespace
} // namespace tavrin
