#pragma once

#include "quant_engine/studies/study_definition.h"

#include <vector>

namespace tavrin {

// Every kind of study the engine computes, in the order of its catalogue.
class StudyCatalogue {
public:
    static const std::vector<StudyDefinition> &kinds();
    // The kind by its exact name, or nullptr.
    static const StudyDefinition *find(const QString &kind);
};

} // namespace tavrin
