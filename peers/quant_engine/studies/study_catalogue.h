#pragma once

#include "quant_engine/studies/study_spec.h"

#include <vector>

namespace tavrin {

// Every kind of study the engine computes, in the order of its catalogue.
class StudyCatalogue {
public:
    static const std::vector<StudySpec> &kinds();
    // The kind by its exact name, or nullptr.
    static const StudySpec *find(const QString &kind);
};

} // namespace tavrin
