#pragma once

#include "app/widgets/chart/view_models/financial_indicator_parameters.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/utils/data_util.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// The part of a parameter set a chart shows at one timeframe: visible
// instances whose timeframe list is empty or holds the code (MACD instances
// have no visible flag), each VWAP instance set to the chart's bar
// interval. With no timeframe every visible instance counts.
FinancialIndicatorParameters::Ptr financialChartParameters(const FinancialIndicatorParameters &parameters,
                                                           std::optional<int> barSeconds,
                                                           const std::optional<QString> &timeframe);

// The configuration lists a set stamps on candles, shared by them (equal
// sets give the very lists stamped last). UI thread.
struct FinancialChartMetadata {
    std::shared_ptr<const std::vector<ProfessionalConfiguration>> professional;
    std::shared_ptr<const std::vector<MacdConfiguration>> macd;
    std::shared_ptr<const std::vector<OscillatorConfiguration>> oscillators;
};
FinancialChartMetadata financialChartMetadata(const FinancialIndicatorParameters &parameters);

// Stamps the lists on a candle, so the renderers know which instance
// values to draw; lists it holds already are left alone. Any thread, for a
// candle no other thread touches.
void stampFinancialChartMetadata(KLineEntity &candle, const FinancialChartMetadata &metadata);

// Stamps the set's configurations on every candle from `from` on.
void applyFinancialChartMetadata(const KLineList &candles, const FinancialIndicatorParameters &parameters,
                                 std::size_t from = 0);
void applyFinancialChartMetadata(const KLineList &candles, const FinancialChartMetadata &metadata,
                                 std::size_t from = 0);

// Stamps the configurations and asks the chart engine for the set's
// studies; the values arrive later in the same candles. A caller whose
// first `unchangedBefore` candles hold the market data and configurations
// of its last call for the list with the same set may say so: only the
// candles after them are looked at. A list that shares another's prepared
// prefix names it: those candles are left to that list.
void calculateFinancialChart(const KLineListPtr &candles, const FinancialIndicatorParameters &parameters,
                             const QList<int> &maPeriods, std::size_t unchangedBefore = 0,
                             const SharedStudyPrefix &prefix = {});

// What a set stamps on candles and asks of the chart engine, worked out
// once for a caller that prepares candles with the same set again and
// again (a live chart at every new price): the engine tells the same
// studies apart from new ones at a glance.
struct FinancialChartRequest {
    FinancialChartMetadata metadata;
    JsonArray studies;
};
FinancialChartRequest financialChartRequest(const FinancialIndicatorParameters &parameters,
                                            const QList<int> &maPeriods);
// As above, with the set's request worked out before.
void calculateFinancialChart(const KLineListPtr &candles, const FinancialChartRequest &request,
                             std::size_t unchangedBefore = 0, const SharedStudyPrefix &prefix = {});

} // namespace tavrin
