#pragma once

#include "app/modules/market/widgets/kline/controllers/kline_chart_controls.h"

#include <QString>

#include <functional>

class QWidget;

namespace tavrin {

// What the desktop chart toolbar gives the indicator tools it shows.
struct KlineIndicatorToolsInput {
    FinancialChartSettings settings;
    // Takes an edited copy of the settings.
    std::function<void(const FinancialChartSettings &)> onChanged;
    // The current period's wire value.
    QString periodWireValue;
    // The toolbar's own row (the real-time window picker and the drawing
    // tools) that the indicator tools end with; they take it over as a
    // child and must not delete it.
    QWidget *trailing = nullptr;
};

// The views the chart toolbars borrow from the chart settings module,
// registered once in the dependency container (permanent). Without them
// the desktop toolbar shows its own row alone and the settings button
// opens nothing.
struct KlineChartControlHooks {
    // Builds the indicator tools strip; called again whenever the settings
    // or the period change (the old strip is deleted after the toolbar's
    // row is taken back).
    std::function<QWidget *(KlineIndicatorToolsInput input)> indicatorTools;
    KlineSettingsDialog settingsDialog;
};

} // namespace tavrin
