#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QStringList>

namespace tavrin {

// The checks of one node's inputs, parameter references and settings, in
// four groups: input ports, the parameter node's parameter, every setting,
// and the rules of the node's kind.
class CompositionNodeChecks {
public:
    // Appends the node's issue texts to issues; changes nothing else.
    static void check(const CompositionContent &content, const CompositionNode &node, QStringList &issues);
};

} // namespace tavrin
