#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// The studies of the true range: max(high - low, |high - previous close|,
// |low - previous close|), first known at the second bar.
// "ATR": the true range averaged by `smoothing` (rma, sma, ema) over
// `length` bars (port "atr").
// "ADX": Wilder's directional movement system: +DI and -DI over di_length
// bars ("plus_di", "minus_di") and the Wilder average of DX over
// adx_smoothing bars ("adx"). Without any range DI is 0; without any
// directional movement DX is 0.
StudyDefinition atrStudy();
StudyDefinition adxStudy();

} // namespace tavrin
