/*
 * Edits the user functions of a composition and the function nodes that use them. A node refers to
 * its function by the "functionId" setting and carries a copy of the signature, so both have to be
 * refreshed here whenever the function or the binding changes. The methods write only inside a
 * document.change() callback, and errors about missing or still referenced functions are thrown
 * before it starts.
 */
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"

#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// Points the node at the function and drops what its inputs no longer hold.
void bind(CompositionContent &content, CompositionNode &node, const CompositionFunction &function)
{
    node.settings.insert(QStringLiteral("functionId"), function.id);
    node.settings.insert(QStringLiteral("signature"), function.signature());
    // Inputs are matched by name: when a function goes from inputs a and b to a alone, the wire
    // into b goes and the wire into a stays. Wires that leave the node are not touched.
    content.wires.removeIf([&](const CompositionWire &wire) {
        return wire.to == node.id && !function.inputs.contains(wire.input);
    });
    for (const QString &key : node.literals.keys()) {
        if (!function.inputs.contains(key))
            node.literals.remove(key);
    }
}

} // namespace

void CompositionFunctionEditing::saveFunction(StrategyComposition &document, const CompositionFunction &function)
{
    function.compile();
    document.change([&](CompositionState &state) {
        QList<CompositionFunction> &functions = state.content.functions;
        qsizetype index = -1;
        for (qsizetype i = 0; i < functions.size() && index < 0; ++i) {
            if (functions[i].id == function.id)
                index = i;
        }
        if (index >= 0) {
            functions[index] = function;
        } else {
            // The limit guards only the append, so a document that already holds 64 functions can
            // still have one of them replaced.
            if (functions.size() >= CompositionLimits::kMaxFunctions)
                throw StateError(QStringLiteral("最多 64 个函数"));
            functions.append(function);
        }
        // bind() removes wires and literals but no nodes, so this loop over the nodes stays valid.
        for (CompositionNode &node : state.content.nodes) {
            if (node.kind == u"function" && node.settings.value(u"functionId") == function.id)
                bind(state.content, node, function);
        }
    });
}

void CompositionFunctionEditing::removeFunction(StrategyComposition &document, const CompositionFunctionId &functionRef)
{
    const QString &functionId = functionRef.text();
    // Without this check a node could keep the id of a function that is gone.
    for (const CompositionNode &node : document.nodes()) {
        if (node.kind == u"function" && node.settings.value(u"functionId") == functionId)
            throw StateError(QStringLiteral("函数正在被节点引用，请先删除引用节点或更换函数"));
    }
    document.change([&](CompositionState &state) {
        state.content.functions.removeIf([&](const CompositionFunction &function) { return function.id == functionId; });
    });
}

void CompositionFunctionEditing::bindFunction(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                              const CompositionFunctionId &functionId)
{
    const QString &nodeId = nodeRef.text();
    const CompositionFunction *function = document.function(functionId.text());
    const CompositionNode *node = document.node(nodeId);
    if (!function || !node || node->kind != u"function")
        throw StateError(QStringLiteral("请选择有效函数"));
    // The pointer leads into the document that change() is about to edit, so the callback works on
    // a copy.
    const CompositionFunction bound = *function;
    document.change([&](CompositionState &state) {
        bind(state.content, CompositionNodeEditing::existing(state, nodeId), bound);
    });
}

CompositionNodeId CompositionFunctionEditing::addFunctionNode(StrategyComposition &document,
                                                              const CompositionFunctionId &functionId)
{
    const CompositionFunction *function = document.function(functionId.text());
    if (!function)
        throw StateError(QStringLiteral("函数不存在"));
    const CompositionFunction bound = *function;
    QString id;
    document.change([&](CompositionState &state) {
        if (state.content.nodes.size() >= CompositionLimits::kMaxNodes)
            throw StateError(QStringLiteral("最多 200 个节点"));
        // insert() returns only the id, so the new node is looked up by it before it is filled in.
        id = CompositionNodeEditing::insert(state, QStringLiteral("function"));
        CompositionNode &node = CompositionNodeEditing::existing(state, id);
        node.settings.insert(QStringLiteral("functionId"), bound.id);
        node.settings.insert(QStringLiteral("signature"), bound.signature());
        // The label is set only here. bind() leaves it alone, so renaming or rebinding the
        // function later does not rename the node.
        node.label = bound.name;
    });
    return CompositionNodeId(id);
}

} // namespace tavrin
