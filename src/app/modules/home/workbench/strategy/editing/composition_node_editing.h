#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>

namespace tavrin {

class StrategyComposition;

// Adding, changing, moving, reordering, duplicating and removing nodes, and
// typing literal values into their inputs.
class CompositionNodeEditing {
public:
    // A new node of the kind; one change. StateError "最多支持 200 个节点，
    // 请拆分策略" at 200 nodes; FormatException for an unknown kind.
    static CompositionNodeId add(StrategyComposition &document, const QString &kind);
    // The node-creating step inside a change: id kind + "_" + the smallest
    // free number, the catalogue label and defaults, the default grid place
    // for the current node count; the node becomes selected.
    static QString insert(CompositionState &state, const QString &kind);
    // Key "label" sets the label, any other key that setting; one change.
    static void updateNode(StrategyComposition &document, const CompositionNodeId &nodeId, const QString &key,
                           const QString &value);
    // The node and every wire from or to it; one change.
    static void remove(StrategyComposition &document, const CompositionNodeId &nodeId);
    // Not recorded. ArgumentError "节点位置必须是有限坐标" for a coordinate
    // that is not finite.
    static void move(StrategyComposition &document, const CompositionNodeId &nodeId, CompositionPoint position);
    // Selects the node (an empty id for none); not recorded.
    static void select(StrategyComposition &document, const CompositionNodeId &nodeId);
    // Swaps the action node with the action offset places away; one change
    // when that action exists.
    static void moveAction(StrategyComposition &document, const CompositionNodeId &nodeId, int offset);
    // A new node of the same kind with the node's settings and literals,
    // label + " 副本", moved by (35, 35); one change. No wires are copied.
    static void duplicate(StrategyComposition &document, const CompositionNodeId &nodeId);
    // Drops the wire into the input, then stores the value as its literal,
    // or removes the literal for an empty value unless keepEmpty; one change.
    static void literal(StrategyComposition &document, const CompositionNodeId &nodeId, const CompositionPortId &input,
                        const QString &value, bool keepEmpty = false);

    // The node that an edit inside a change works on. The editor only
    // offers existing nodes; StateError "No element" otherwise, which
    // leaves the document as it was.
    static CompositionNode &existing(CompositionState &state, const QString &nodeId);
    static void removeWiresInto(CompositionContent &content, const QString &nodeId, const QString &input);
    static void checkFinite(CompositionPoint position);
};

} // namespace tavrin
