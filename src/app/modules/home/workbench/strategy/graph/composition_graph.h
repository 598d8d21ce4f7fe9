#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QList>
#include <QStringList>
#include <QStringView>

namespace tavrin {

// Read-only lookups over the wires of a composition.
class CompositionGraph {
public:
    // The wire that feeds that input port: the first in list order, or nullptr.
    static const CompositionWire *incoming(const CompositionContent &content, QStringView nodeId, QStringView input);
    // Whether the wires, over the content's nodes, hold a cycle that passes
    // through no "delay" node. A wire into a delay node is never followed,
    // so a delay cuts every loop through it.
    static bool hasCycle(const CompositionContent &content, const QList<CompositionWire> &wires);
    // The node and every node its outputs reach without entering a delay
    // node, in the order found: the nodes that may not feed the node. Just
    // the node itself for a delay node.
    static QStringList blockedSources(const CompositionContent &content, const QString &nodeId);
};

} // namespace tavrin
