#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// "VWAP": the volume-weighted average of a price source since the start of
// the anchor period that holds the bar's time (port "vwap"). Periods are
// the calendar day ("session"), the week from Monday ("weekly") or the
// month ("monthly") in the given fixed time zone. No value while the
// period's volume is zero. calendar, volume_type and bar_interval_seconds
// are checked and echoed; they do not change the arithmetic.
StudyDefinition vwapStudy();

} // namespace tavrin
