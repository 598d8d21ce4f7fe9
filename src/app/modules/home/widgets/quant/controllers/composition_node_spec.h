#pragma once

#include "app/modules/home/workbench/strategy/document/composition_node.h"

namespace tavrin {

// The node's catalogue entry with its own ports, or an empty one for a
// kind the catalogue does not know (views show such a node without ports).
inline CompositionSpec compositionNodeSpec(const CompositionNode &node)
{
    try {
        return node.spec();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace tavrin
