/*
 * Supplies the texts and edited definitions of the parameters panel, with the current tab as its
 * only lasting state besides the point it was shown for. Status, notes and conditions are derived
 * anew from the arguments. Each with... method puts one typed number into a Changes object and
 * returns a copy, leaving the definition passed in as it was.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_parameters_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_number_field_text.h"

namespace tavrin {

// showPoint() and the initial value of tab_ take the front entry, so this list must not be empty
// and its first entry is the default tab.
const QStringList QuantParametersForm::tabs{QStringLiteral("策略参数"), QStringLiteral("交易规则"),
                                            QStringLiteral("风险控制")};
const QStringList QuantParametersForm::timeframes{QStringLiteral("1m"), QStringLiteral("5m"), QStringLiteral("15m"),
                                                  QStringLiteral("1h"), QStringLiteral("4h"), QStringLiteral("1d")};

void QuantParametersForm::showPoint(const std::optional<QString> &pointId)
{
    // No selection is a valid point id here and equals the initial pointId_. The shown_ flag tells
    // the first call apart from a repeat; a repeat with the same id keeps the tab the user chose.
    if (shown_ && pointId == pointId_)
        return;
    shown_ = true;
    pointId_ = pointId;
    tab_ = tabs.front();
}

QuantParametersForm::Status QuantParametersForm::status(const OptimizationResultPoint *point)
{
    // Null means that no point is selected, so this must come before the switch reads the point.
    if (!point)
        return {QStringLiteral("请在曲面或排行中选择组合"), QuantSampleTone::muted};
    switch (point->status()) {
    case OptimizationPointStatus::tested:
        return {QStringLiteral("已测试参数组合"), QuantSampleTone::positive};
    case OptimizationPointStatus::invalid:
        return {QStringLiteral("无效参数组合"), QuantSampleTone::negative};
    case OptimizationPointStatus::untested:
        // Leaves the switch for the return below, which also covers a status outside the listed
        // ones.
        break;
    }
    return {QStringLiteral("该组合尚未测试"), QuantSampleTone::warning};
}

std::optional<QString> QuantParametersForm::problem(const StrategyDefinition &definition)
{
    return definition.validate();
}

std::optional<QString> QuantParametersForm::periodNote(const StrategyDefinition &definition)
{
    // Equal periods get the note too: 5 and 20 pass, 20 and 20 do not.
    if (definition.fastPeriod < definition.slowPeriod)
        return std::nullopt;
    return QStringLiteral("短期周期必须小于长期周期。");
}

QString QuantParametersForm::buyCondition(const StrategyDefinition &definition)
{
    // Only the crossing word is translated. Periods 5 and 20 give "SMA(5) 上穿 SMA(20)" when the
    // translation leaves the word unchanged.
    return QStringLiteral("SMA(%1) %2 SMA(%3)")
        .arg(definition.fastPeriod)
        .arg(fullDesktopText(QStringLiteral("上穿")))
        .arg(definition.slowPeriod);
}

QString QuantParametersForm::closeCondition(const StrategyDefinition &definition)
{
    return QStringLiteral("SMA(%1) %2 SMA(%3)")
        .arg(definition.fastPeriod)
        .arg(fullDesktopText(QStringLiteral("下穿")))
        .arg(definition.slowPeriod);
}

QString QuantParametersForm::buyIntent(const StrategyDefinition &definition)
{
    return fullDesktopText(QStringLiteral("买入意图 · ")) + QString::number(definition.quantity) + u' ' +
           fullDesktopText(QStringLiteral("股"));
}

StrategyDefinition QuantParametersForm::withFastPeriod(const StrategyDefinition &definition, double typed)
{
    StrategyDefinition::Changes changes;
    // Periods are whole numbers, so a typed 12.5 is stored as 13. Only this field of the changes
    // is set.
    changes.fastPeriod = QuantNumberFieldText::rounded(typed);
    return definition.copyWith(changes);
}

StrategyDefinition QuantParametersForm::withSlowPeriod(const StrategyDefinition &definition, double typed)
{
    StrategyDefinition::Changes changes;
    changes.slowPeriod = QuantNumberFieldText::rounded(typed);
    return definition.copyWith(changes);
}

StrategyDefinition QuantParametersForm::withQuantity(const StrategyDefinition &definition, double typed)
{
    StrategyDefinition::Changes changes;
    changes.quantity = QuantNumberFieldText::rounded(typed);
    return definition.copyWith(changes);
}

StrategyDefinition QuantParametersForm::withStopLoss(const StrategyDefinition &definition, double typed)
{
    StrategyDefinition::Changes changes;
    // Kept as typed, without the rounding used for periods and quantity, so a stop loss of 2.5
    // stays 2.5.
    changes.stopLossPercent = typed;
    return definition.copyWith(changes);
}

StrategyDefinition QuantParametersForm::withTakeProfit(const StrategyDefinition &definition, double typed)
{
    StrategyDefinition::Changes changes;
    changes.takeProfitPercent = typed;
    return definition.copyWith(changes);
}

} // namespace tavrin
