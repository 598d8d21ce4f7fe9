#pragma once

#include "quant_engine/studies/study_definition.h"

namespace tavrin {

// "MA": a simple, exponential or weighted average of a price source (port
// "value"). "volume": the simple average of the volume (port "value").
StudyDefinition movingAverageStudy();
StudyDefinition volumeAverageStudy();

} // namespace tavrin
