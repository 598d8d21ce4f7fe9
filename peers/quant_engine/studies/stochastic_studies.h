#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// The oscillators of where the close lies in the range of the last
// `length` bars.
// "kdj": raw value 100 * (close - lowest low) / (highest high - lowest
// low); K is its smoothed moving average over k_smoothing bars starting
// from initial_k, D that of K over d_smoothing bars from initial_d, and
// J = 3K - 2D (ports "k", "d", "j"). Over a range of zero width the raw
// value repeats the previous K.
// "WILLR": -100 * (highest high - close) / (highest high - lowest low)
// (port "williams_r"); no value over a range of zero width.
StudyDefinition kdjStudy();
StudyDefinition williamsStudy();

} // namespace tavrin
