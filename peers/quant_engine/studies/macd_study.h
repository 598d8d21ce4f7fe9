#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// "macd": the fast minus the slow average of a price source ("line"), its
// average ("signal") and their difference times the histogram multiplier
// ("histogram").
StudyDefinition macdStudy();

} // namespace tavrin
