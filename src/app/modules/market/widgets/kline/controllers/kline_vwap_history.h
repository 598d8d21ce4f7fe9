#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"
#include "candlegraph/entity/professional_configuration.h"

#include <optional>

namespace tavrin {

// The bar length in seconds of the intraday periods (1m to 4h); none for
// the time-sharing line and the calendar periods.
std::optional<int> chartBarSeconds(KlineTypeEnum period);

// Where an anchored VWAP study starts for a last candle at lastCandleTime
// (epoch ms): the start of its session day, week (Monday) or month in the
// study's own UTC offset. None unless the instance is a valid VWAP over a
// 24x7 calendar with real or tick volume.
std::optional<qint64> vwapHistoryAnchor(const ProfessionalConfiguration &instance, qint64 lastCandleTime);

// A VWAP instance with "bar_interval_seconds" set to seconds when seconds
// is an intraday bar length that divides a day; any other instance or
// interval comes back unchanged.
ProfessionalConfiguration professionalConfigurationAtInterval(const ProfessionalConfiguration &instance,
                                                              std::optional<int> seconds);

} // namespace tavrin
