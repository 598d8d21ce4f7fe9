#pragma once

#include "app/widgets/chart/view_models/financial_chart_settings.h"

#include <QList>

#include <optional>

namespace tavrin {

// How the settings views change a chart's lower panes. Panes keep their
// order; the volume pane has no secondary state of its own.
class FinancialPaneRules {
public:
    using Panes = QList<FinancialSubIndicator>;

    // The first sub-indicator drawn as that state; none for the states that
    // no older pane kind draws (NONE, ATR, ADX, PRO1, PRO2).
    static std::optional<FinancialSubIndicator> firstOfState(SecondaryState state);
    // The panes without those drawn as the state.
    static Panes withoutState(const Panes &panes, SecondaryState state);
    // Only the panes without a secondary state (the volume pane).
    static Panes withoutSecondary(const Panes &panes);
    // The volume pane switched: removed when shown, otherwise put first
    // with the second pane dropped when two are shown.
    static Panes volumeToggled(const Panes &panes);
    // The sub-indicator's name ("volume", "macd", ...).
    static QString name(FinancialSubIndicator indicator);

    FinancialPaneRules() = delete;
};

} // namespace tavrin
