#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/dataSdk/enums/instrument_key.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tavrin {

class DependencyContainer;
class KLineLogic;

// The periods the summary strip's chart offers.
const QList<KlineTypeEnum> &summaryChartPeriods();

// The instrument's shared candle controller, set for the strip: made on
// one hour when none is registered under the instrument's tag; a shared
// one on a period the strip does not offer is switched to one hour.
std::shared_ptr<KLineLogic> summaryChartLogic(DependencyContainer &container, const InstrumentKey &instrument);

// Builds the featured instrument's chart at most `height` high.
using SummaryChartFactory = std::function<QWidget *(const InstrumentKey &instrument, int height, QWidget *parent)>;

// The candle chart view in its compact desktop form over summaryChartLogic.
SummaryChartFactory klineSummaryChart(DependencyContainer &container);

} // namespace tavrin
