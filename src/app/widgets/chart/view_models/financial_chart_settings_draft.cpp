/*
 * Edits the dialog's copy of the chart settings and builds the confirmed value from it. Each
 * period field is held twice, as typed text and as a number, so that bad input can stay visible
 * while the checks run. Pane ticks and the picker change the same list, and neither lengthens one
 * that already holds mostPanes entries. result() does not check the periods itself; periodsValid()
 * is the check for that.
 */
#include "app/widgets/chart/view_models/financial_chart_settings_draft.h"

#include "app/widgets/chart/view_models/financial_pane_rules.h"

#include <QSet>

#include <algorithm>

namespace tavrin {

namespace {

std::optional<int> integerOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

FinancialChartSettingsDraft::FinancialChartSettingsDraft(const FinancialChartSettings &settings)
    : parameters_(settings.parameters()), main_(settings.main()), gridEnabled_(settings.gridEnabled()),
      showOrders_(settings.showOrders()), periods_(settings.maPeriods()), panes_(settings.indicators())
{
    // Gives both period lists the same length, which is why index checks against periods_ also
    // cover periodTexts_.
    for (const int period : periods_)
        periodTexts_.append(QString::number(period));
}

void FinancialChartSettingsDraft::setPeriodText(qsizetype index, const QString &text)
{
    if (index < 0 || index >= periods_.size())
        return;
    periodTexts_[index] = text;
    periods_[index] = integerOf(text).value_or(0);
}

std::optional<QString> FinancialChartSettingsDraft::periodProblem(qsizetype index) const
{
    if (index < 0 || index >= periods_.size())
        return std::nullopt;
    const std::optional<int> value = integerOf(periodTexts_[index]);
    if (!value || *value < lowestPeriod || *value > highestPeriod)
        return QStringLiteral("1–200");
    // The whole list is compared, so with 5, 5 and 10 the field holding 10 reports the repeat too.
    const QSet<int> distinct(periods_.begin(), periods_.end());
    if (distinct.size() != periods_.size())
        return QStringLiteral("周期不能重复");
    return std::nullopt;
}

bool FinancialChartSettingsDraft::periodsValid() const
{
    for (qsizetype i = 0; i < periods_.size(); ++i) {
        if (periodProblem(i))
            return false;
    }
    return true;
}

bool FinancialChartSettingsDraft::tickable(FinancialSubIndicator indicator) const
{
    // A chosen pane stays tickable when the list is full, otherwise it could not be unticked.
    return chosen(indicator) || panes_.size() < mostPanes;
}

void FinancialChartSettingsDraft::setTicked(FinancialSubIndicator indicator, bool ticked)
{
    if (!ticked) {
        panes_.removeAll(indicator);
        return;
    }
    if (tickable(indicator) && !chosen(indicator))
        panes_.append(indicator);
}

SecondaryState FinancialChartSettingsDraft::pickerSelection() const
{
    for (const FinancialSubIndicator pane : panes_) {
        if (const auto state = financialSubIndicatorState(pane))
            return *state;
    }
    return SecondaryState::NONE;
}

void FinancialChartSettingsDraft::choose(SecondaryState state)
{
    if (state == SecondaryState::NONE) {
        panes_ = FinancialPaneRules::withoutSecondary(panes_);
        return;
    }
    const std::optional<FinancialSubIndicator> pane = FinancialPaneRules::firstOfState(state);
    if (!pane || chosen(*pane))
        return;
    // With two panes [A, B], choosing C gives [A, C]: the first one keeps its place.
    if (panes_.size() >= mostPanes)
        panes_.removeLast();
    panes_.append(*pane);
}

FinancialChartSettings FinancialChartSettingsDraft::result(const FinancialChartSettings &incoming) const
{
    const QList<bool> &incomingVisible = incoming.maVisibleList();
    const bool noneShown = std::ranges::none_of(incomingVisible, [](bool shown) { return shown; });
    FinancialChartSettings::Options options;
    options.gridEnabled = gridEnabled_;
    options.indicators = panes_;
    options.maPeriods = periods_;
    // An empty incoming list also counts as none shown, and the replacement gets one entry per
    // period.
    options.maVisibleList = main_ == MainState::MA && noneShown ? QList<bool>(periods_.size(), true) : incomingVisible;
    options.parameters = parameters_;
    options.showOrders = showOrders_;
    return FinancialChartSettings(main_, std::move(options));
}

} // namespace tavrin
