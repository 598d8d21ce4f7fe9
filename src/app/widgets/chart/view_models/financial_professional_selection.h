#pragma once

#include "app/widgets/chart/view_models/financial_indicator_parameters.h"
#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include <QCoroTask>

#include <optional>

namespace tavrin {

// Switches one overlay or pane family ("MA", "BOLL", "ATR", "ADX", "VWAP")
// on or off: its instances move behind every other kind's with `visible`
// set, a family without instances that is switched on gets its first one
// (id and kind the family) from the engine's definition, and switching on
// at a timeframe adds it to an instance limited to other timeframes.
// Resolves to the changed set; a refused layout or an invalid instance
// fails with a state failure carrying the problem text, as does a missing
// definition. The given set is never changed.
QCoro::Task<FinancialIndicatorParameters::Ptr>
selectFinancialProfessionalIndicator(FinancialIndicatorParameters::Ptr parameters, QString family, bool enabled,
                                     IndicatorCatalogueLoader describe, std::optional<QString> timeframe = std::nullopt);

// The problem of the overlay and pane layout of all other kinds followed by
// the edited instances, or nothing.
std::optional<QString> financialProfessionalLayoutProblem(const FinancialIndicatorParameters &parameters,
                                                          const QString &kind,
                                                          const QList<ProfessionalConfiguration> &edited);

} // namespace tavrin
