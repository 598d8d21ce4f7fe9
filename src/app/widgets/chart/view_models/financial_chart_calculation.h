#pragma once

#include "app/widgets/chart/view_models/financial_indicator_parameters.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The part of a parameter set a chart shows at one timeframe: visible
// instances whose timeframe list is empty or holds the code (MACD instances
// have no visible flag), each VWAP instance set to the chart's bar
// interval. With no timeframe every visible instance counts.
FinancialIndicatorParameters::Ptr financialChartParameters(const FinancialIndicatorParameters &parameters,
                                                           std::optional<int> barSeconds,
                                                           const std::optional<QString> &timeframe);

// Stamps the set's configurations on every candle, so the renderers know
// which instance values to draw. The lists are shared by the candles.
void applyFinancialChartMetadata(const KLineList &candles, const FinancialIndicatorParameters &parameters);

// Stamps the configurations and asks the chart engine for the set's
// studies; the values arrive later in the same candles.
void calculateFinancialChart(const KLineListPtr &candles, const FinancialIndicatorParameters &parameters,
                             const QList<int> &maPeriods);

} // namespace tavrin
