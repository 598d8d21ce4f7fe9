#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// "BOLL": the simple average of a price source (port "middle") and the
// bands a multiple of the population standard deviation above and below it
// ("upper", "lower").
StudyDefinition bollingerStudy();

} // namespace tavrin
