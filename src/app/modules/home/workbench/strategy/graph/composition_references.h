#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QString>
#include <QStringView>

namespace tavrin {

// Parameter references: a node setting "$" + a parameter id stands for that
// parameter's current value.
class CompositionReferences {
public:
    // The setting's text (empty when absent), or for a reference the
    // parameter's value (empty when there is no such parameter).
    static QString resolved(const CompositionContent &content, const CompositionNode &node, QStringView key);
    // Whether some node has a setting that is exactly "$" + id, or is a
    // "parameter" node naming the id.
    static bool parameterUsed(const CompositionContent &content, QStringView id);
};

} // namespace tavrin
