#pragma once

#include "quant_engine/studies/study_definition.h"

#include <functional>
#include <vector>

namespace tavrin {

// "BOLL": the simple average of a price source (port "middle") and the
// bands a multiple of the population standard deviation above and below it
// ("upper", "lower").
StudyDefinition bollingerStudy();

// The bands over one series, one value at a time as the study steps over
// its source (an absent value starts the window again): each call writes
// the three ports at index i, whose values up to i are known.
using SeriesStepper = std::function<void(const Series &values, qsizetype i, std::vector<Series> &outputs)>;
SeriesStepper bollingerStepper(const StudyParameters &parameters);

} // namespace tavrin
