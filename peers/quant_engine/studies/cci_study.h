#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// "cci": (source - its simple average) / (constant * mean absolute
// deviation) over `length` bars (port "cci"), as one exact ratio; no value
// when every source value of the window is the same.
StudyDefinition cciStudy();

} // namespace tavrin
