#pragma once

#include "app/widgets/chart/view_models/financial_chart_settings.h"

#include <QCoroTask>

namespace tavrin {

class KlinePreferences;

// The settings of the market pages' candlestick chart as the stored desktop
// chart preferences hold them. The preferences keep no Bollinger flag: the
// caller says whether its chart shows BOLL.
FinancialChartSettings financialChartPreferences(bool showBoll);
FinancialChartSettings financialChartPreferences(const KlinePreferences &preferences, bool showBoll);

// Writes the settings back to the preferences (their listeners hear the new
// values at once); completes when every write has, and fails with the first
// failure. The Bollinger choice is not written, and periods the store does
// not take leave the stored ones as they are.
QCoro::Task<void> applyFinancialChartPreferences(FinancialChartSettings settings);
QCoro::Task<void> applyFinancialChartPreferences(KlinePreferences &preferences, FinancialChartSettings settings);

} // namespace tavrin
