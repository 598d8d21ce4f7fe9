#pragma once

#include "app/widgets/chart/view_models/financial_chart_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The chart settings dialog's working copy of one settings value: changed
// freely while the dialog is open, turned into a new value on confirm. The
// value it was made from is never touched.
class FinancialChartSettingsDraft {
public:
    static constexpr int mostPanes = 2;
    static constexpr int lowestPeriod = 1;
    static constexpr int highestPeriod = 200;

    explicit FinancialChartSettingsDraft(const FinancialChartSettings &settings);

    const FinancialIndicatorParameters::Ptr &parameters() const noexcept { return parameters_; }
    void setParameters(FinancialIndicatorParameters::Ptr parameters) { parameters_ = std::move(parameters); }
    MainState main() const noexcept { return main_; }
    void setMain(MainState main) { main_ = main; }
    bool gridEnabled() const noexcept { return gridEnabled_; }
    void setGridEnabled(bool enabled) { gridEnabled_ = enabled; }
    bool showOrders() const noexcept { return showOrders_; }
    void setShowOrders(bool show) { showOrders_ = show; }

    // One entry per period field: its value (0 for a text that is no
    // integer) and the text as typed.
    const QList<int> &periods() const noexcept { return periods_; }
    const QStringList &periodTexts() const noexcept { return periodTexts_; }
    void setPeriodText(qsizetype index, const QString &text);
    // The message the field at the index shows after a check: "1–200" for
    // a text that is no integer within the range, else "周期不能重复" while
    // any value repeats; nothing when the field passes.
    std::optional<QString> periodProblem(qsizetype index) const;
    bool periodsValid() const;

    // The chosen lower panes in the order they were chosen.
    const QList<FinancialSubIndicator> &panes() const noexcept { return panes_; }
    bool chosen(FinancialSubIndicator indicator) const { return panes_.contains(indicator); }
    // A pane can be ticked while fewer than two are chosen.
    bool tickable(FinancialSubIndicator indicator) const;
    // Ticking adds at the end (ignored when no more fit), unticking removes.
    void setTicked(FinancialSubIndicator indicator, bool ticked);
    void clearPanes() { panes_.clear(); }
    // The indicator picker's selection: the first chosen pane with a
    // secondary state, NONE without one.
    SecondaryState pickerSelection() const;
    // The picker's choice: NONE keeps only the volume pane; the states the
    // picker switches through the parameter set (ATR, ADX, PRO1, PRO2)
    // change nothing; another state's pane is added at the end, making room
    // by dropping the last one.
    void choose(SecondaryState state);

    // The new value: the incoming one's line visibility, or every line
    // shown when the overlay is MA and the incoming value shows none.
    FinancialChartSettings result(const FinancialChartSettings &incoming) const;

private:
    FinancialIndicatorParameters::Ptr parameters_;
    MainState main_;
    bool gridEnabled_;
    bool showOrders_;
    QList<int> periods_;
    QStringList periodTexts_;
    QList<FinancialSubIndicator> panes_;
};

} // namespace tavrin
