/*
 * Exercises the parameter form through its cycle: build it from saved parameters, load the
 * engine's definition, edit, ask the gate for a message, then apply. RSI periods are split between
 * preset ticks and a custom text, while other kinds use plain integer fields. The gate returns no
 * message when the form may be applied, and apply yields new parameters from the ones passed in.
 */
#include "app/widgets/chart/view_models/indicator_parameters_form.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

FinancialIndicatorParameters::Ptr withPeriods(QList<int> periods)
{
    // The saved period text 9 differs from the 14 that loadedRsi supplies as the definition's
    // default, so a test can tell which of the two won.
    FinancialIndicatorParameters::Options options;
    options.rsiPeriods = std::move(periods);
    options.values = {{QStringLiteral("rsi"), {{QStringLiteral("period"), QStringLiteral("9")}}}};
    return FinancialIndicatorParameters::create(std::move(options));
}

IndicatorParametersForm loadedRsi(const FinancialIndicatorParameters &parameters)
{
    IndicatorParametersForm form(QStringLiteral("rsi"), parameters);
    // The definition also carries a name the saved values lack, which shows that loading fills
    // gaps without overwriting what was saved.
    form.load({{QStringLiteral("period"), QStringLiteral("14")}, {QStringLiteral("extra"), QStringLiteral("3")}}, parameters);
    return form;
}

TEST(IndicatorParametersFormTest, SetUpSplitsTheStandardPeriodsFromTheCustomOnes)
{
    struct Case {
        QList<int> periods;
        QList<int> presets;
        const char *custom;
        QList<int> confirmed;
    };
    // In the second case 14 is a preset, while 5 and 30 go to the custom text as "5, 30". Applying
    // merges both groups back into 5, 14, 30. The custom switch starts on only when that text is
    // not empty.
    const Case cases[] = {
        {{7, 14, 21}, {7, 14, 21}, "", {7, 14, 21}},
        {{5, 14, 30}, {14}, "5, 30", {5, 14, 30}},
    };
    for (const Case &c : cases) {
        const auto parameters = withPeriods(c.periods);
        const IndicatorParametersForm form = loadedRsi(*parameters);
        EXPECT_EQ(form.presets(), c.presets);
        EXPECT_EQ(form.customText(), QString::fromLatin1(c.custom));
        EXPECT_EQ(form.custom(), !QString::fromLatin1(c.custom).isEmpty());
        EXPECT_EQ(form.gateMessage(), std::nullopt);
        const auto applied = form.apply(*parameters);
        EXPECT_EQ(applied->rsiPeriods(), c.confirmed);
        EXPECT_EQ(applied->valuesOf(u"rsi")->value(u"period"), QStringLiteral("9")) << "the saved text wins";
        EXPECT_EQ(applied->valuesOf(u"rsi")->value(u"extra"), QStringLiteral("3"));
    }
}

TEST(IndicatorParametersFormTest, RsiPeriodsParseAndGate)
{
    const QString range = QStringLiteral("请选择或填写 1 至 10000 的整数周期，最多显示 8 条。");
    struct Case {
        QList<int> presets;
        bool custom;
        const char *text;
        QList<int> parsed;
        std::optional<QString> message;
    };
    // Ticked presets come first, then typed numbers in their order; a full-width comma and a space
    // both separate. Blank custom text gives a 0, which is out of range, and the text is ignored
    // while custom is off. Three presets plus six typed periods make nine, one above the limit of
    // eight.
    const Case cases[] = {
        {{}, true, "", {0}, range},
        {{}, false, "5", {}, range},
        {{7}, true, "7", {7, 7}, QStringLiteral("周期不能重复。")},
        {{14}, true, " 30，5 12 ", {14, 30, 5, 12}, std::nullopt},
        {{7, 14, 21}, true, "1,2,3,4,5,6", {7, 14, 21, 1, 2, 3, 4, 5, 6}, range},
        {{}, true, "10001", {10001}, range},
        {{}, true, "1,,x", {1, 0}, range},
    };
    const auto parameters = withPeriods({7, 14, 21});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        IndicatorParametersForm form = loadedRsi(*parameters);
        // The loaded form starts with its saved presets ticked, so each one is set explicitly, on
        // or off.
        for (const int preset : IndicatorParametersForm::presetPeriods)
            form.setPreset(preset, c.presets.contains(preset));
        form.setCustom(c.custom);
        form.setCustomText(QString::fromUtf8(c.text));
        EXPECT_EQ(form.parsedPeriods(), c.parsed);
        EXPECT_EQ(form.gateMessage(), c.message);
    }
    IndicatorParametersForm sorted = loadedRsi(*parameters);
    sorted.setCustomText(QStringLiteral("30，5 12"));
    sorted.setCustom(true);
    sorted.setPreset(7, false);
    sorted.setPreset(21, false);
    // Apply sorts the periods, whereas parsedPeriods keeps presets ahead of typed text: 14, 30, 5,
    // 12 becomes 5, 12, 14, 30.
    EXPECT_EQ(sorted.apply(*parameters)->rsiPeriods(), (QList<int>{5, 12, 14, 30}));
}

TEST(IndicatorParametersFormTest, TheGateWaitsForTheDefinitionAndChecksEveryPlainField)
{
    const auto parameters = withPeriods({7, 14, 21});
    // No load has happened yet, so the gate refuses although the saved periods are valid.
    IndicatorParametersForm rsi(QStringLiteral("rsi"), *parameters);
    EXPECT_EQ(rsi.gateMessage(), QStringLiteral("指标参数尚未读取完成"));

    IndicatorParametersForm other(QStringLiteral("boll"), *parameters);
    EXPECT_EQ(other.gateMessage(), QStringLiteral("指标参数尚未读取完成"));
    other.load({{QStringLiteral("period"), QStringLiteral("20")}, {QStringLiteral("k"), QStringLiteral("2")}}, *parameters);
    EXPECT_EQ(other.gateMessage(), std::nullopt);
    // Every plain field must be a whole number from 1 to 10000, so one bad field closes the gate
    // even though period still holds 20.
    for (const char *bad : {"0", "10001", "2.5", "", "x"}) {
        other.setField(QStringLiteral("k"), QString::fromLatin1(bad));
        EXPECT_EQ(other.gateMessage(), QStringLiteral("周期须为 1 至 10000 的整数。")) << bad;
    }
    // Surrounding spaces pass the gate and are trimmed when the value is applied.
    other.setField(QStringLiteral("k"), QStringLiteral(" 3 "));
    const auto applied = other.apply(*parameters);
    EXPECT_EQ(applied->valuesOf(u"boll")->value(u"k"), QStringLiteral("3"));
    EXPECT_EQ(applied->rsiPeriods(), parameters->rsiPeriods());
}

} // namespace
} // namespace tavrin
