#pragma once

#include <QString>

namespace tavrin {

// The boolean inputs of an "and"/"or" group: "a", "b", then "condition_"
// followed by the position from 3 on; between 2 and 32 of them.
struct ConditionGroupInputs {
    static constexpr qsizetype kMin = 2;
    static constexpr qsizetype kMax = 32;

    // The name of the input at index (counted from 0).
    static QString name(qsizetype index);
};

} // namespace tavrin
