#pragma once

#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>

namespace tavrin {

class StrategyComposition;

// Condition groups: "and"/"or" nodes whose "inputCount" (2..32) fixes their
// boolean inputs "a", "b", "condition_3", ... Each edit is one change.
class CompositionGroupEditing {
public:
    // StateError "请选择条件组" for a node that is not a group; "条件组最多 32 项"
    // for a full one.
    static void addGroupInput(StrategyComposition &document, const CompositionNodeId &nodeId);
    // Drops the wire and literal of the input; the conditions below move up
    // one place with their sources and literals. A group keeps two inputs.
    // StateError "请选择条件组" or "条件位置不存在".
    static void removeGroupInput(StrategyComposition &document, const CompositionNodeId &nodeId,
                                 const CompositionPortId &input);
    // Turns an "and" into an "or" or back, keeping id, place, settings,
    // literals and wires; a catalogue label follows the kind.
    // StateError "条件组模式无效".
    static void groupMode(StrategyComposition &document, const CompositionNodeId &nodeId, const QString &mode);
    // A new condition wired into the group's first free input, growing the
    // group when none is free. StateError "请选择条件组" or
    // "条件组最多 32 项，策略最多 200 个节点".
    static CompositionNodeId addGroupChild(StrategyComposition &document, const CompositionNodeId &nodeId,
                                           const QString &kind);
};

} // namespace tavrin
