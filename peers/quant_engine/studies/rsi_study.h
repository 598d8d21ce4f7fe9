#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// "rsi": Wilder's relative strength index of the closes (port "rsi"):
// 100 * average gain / (average gain + average loss), the averages
// seeded by the simple average of the first `period` changes. With no
// movement at all in the window it is 50.
StudyDefinition rsiStudy();

} // namespace tavrin
