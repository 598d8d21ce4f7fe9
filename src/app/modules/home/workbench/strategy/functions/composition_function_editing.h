#pragma once

#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>

namespace tavrin {

class StrategyComposition;
struct CompositionFunction;

// Adding, replacing, removing and binding user functions; every edit is one
// change.
class CompositionFunctionEditing {
public:
    // Compiles the function first (its FormatException changes nothing),
    // then adds it or replaces the one with its id, and refreshes every
    // function node bound to it: the new signature, and no wires or literals
    // on inputs it no longer has. StateError "最多 64 个函数" for a 65th.
    static void saveFunction(StrategyComposition &document, const CompositionFunction &function);
    // StateError "函数正在被节点引用，请先删除引用节点或更换函数" while a
    // function node refers to it.
    static void removeFunction(StrategyComposition &document, const CompositionFunctionId &functionId);
    // Binds a function node to the function. StateError "请选择有效函数".
    static void bindFunction(StrategyComposition &document, const CompositionNodeId &nodeId,
                             const CompositionFunctionId &functionId);
    // A new function node bound to the function and named after it.
    // StateError "函数不存在" or "最多 200 个节点".
    static CompositionNodeId addFunctionNode(StrategyComposition &document, const CompositionFunctionId &functionId);
};

} // namespace tavrin
