#pragma once

#include "app/widgets/chart/financial_indicator_parameters_dialog.h"
#include "app/widgets/chart/view_models/financial_chart_settings.h"

#include <QCoroTask>

#include <optional>

class QWidget;

namespace tavrin {

class KlinePreferences;

// What the chart settings views use besides the settings: the indicator
// editors' catalogue and previews, and the stored chart preferences that
// take the parameter set on confirm.
struct FinancialChartSettingsServices {
    IndicatorEditorServices editors = {};
    // The process's preferences when null.
    KlinePreferences *preferences = nullptr;

    // The quant engine's catalogue, the chart previews and the process's
    // preferences.
    static FinancialChartSettingsServices program();
    // The quant engine's catalogue alone.
    static IndicatorCatalogueLoader engineCatalogue();
    KlinePreferences &storedPreferences() const;
};

// The modal "图表设置" dialog over a working copy of the settings; resolves
// to the new settings on confirm (the parameter set also goes to the stored
// preferences, not waited for), or to nothing.
QCoro::Task<std::optional<FinancialChartSettings>>
showFinancialChartSettings(QWidget *context, FinancialChartSettings settings, KLineListPtr previewCandles,
                           FinancialChartSettingsServices services);

} // namespace tavrin
