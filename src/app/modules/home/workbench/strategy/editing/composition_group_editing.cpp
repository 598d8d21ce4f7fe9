/*
 * Edits condition groups, whose input ports follow from the "inputCount" setting and are named by
 * position. Each method first checks the group and its limits against the current document and
 * then makes its edit in one change, so a refusal comes before anything is modified. Wires and
 * literals refer to inputs by name, which is why shrinking a group has to rename them along with
 * the count. A new child takes a free input before the group grows.
 */
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_node_role.h"
#include "app/modules/home/workbench/strategy/catalogue/condition_group_inputs.h"
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/utils/errors/exceptions.h"

#include <QHash>

namespace tavrin {
namespace {

// Returns a reference into the document's own nodes, so callers take what they need from it before
// they start a change. The refusal text is a parameter because the callers report the same failure
// in different words.
const CompositionNode &group(const StrategyComposition &document, const QString &nodeId, const QString &refusal)
{
    const CompositionNode *node = document.node(nodeId);
    if (!node || !CompositionNodeRole::isConditionGroup(node->kind))
        throw StateError(refusal);
    return *node;
}

} // namespace

void CompositionGroupEditing::addGroupInput(StrategyComposition &document, const CompositionNodeId &nodeRef)
{
    const QString &nodeId = nodeRef.text();
    const qsizetype count = group(document, nodeId, QStringLiteral("请选择条件组")).spec().inputs.size();
    if (count >= ConditionGroupInputs::kMax)
        throw StateError(QStringLiteral("条件组最多 32 项"));
    // Raising the count is enough to create the port, because the inputs are derived from it. A
    // group of 3 gets the text "4", and existing names, wires and literals stay valid.
    CompositionNodeEditing::updateNode(document, nodeRef, QStringLiteral("inputCount"), QString::number(count + 1));
}

void CompositionGroupEditing::removeGroupInput(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                               const CompositionPortId &inputRef)
{
    const QString &nodeId = nodeRef.text();
    const QString &input = inputRef.text();
    // Held by value, because the renaming below needs the old names and order even after the count
    // in the node has changed.
    const QList<CompositionPort> inputs = group(document, nodeId, QStringLiteral("请选择条件组")).spec().inputs;
    qsizetype removed = -1;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (inputs[i].name == input)
            removed = i;
    }
    if (removed < 0)
        throw StateError(QStringLiteral("条件位置不存在"));
    document.change([&](CompositionState &state) {
        // Wire and literal go before the renaming. If they stayed, they would keep the removed
        // name, which the next input is about to take over.
        CompositionNodeEditing::removeWiresInto(state.content, nodeId, input);
        CompositionNode &node = CompositionNodeEditing::existing(state, nodeId);
        node.literals.remove(input);
        // At two inputs the position is only emptied: the count, the names and the other input
        // stay as they are.
        if (inputs.size() <= 2)
            return;
        // The i-th remaining input takes the i-th name of the smaller group.
        QHash<QString, QString> renamed;
        // Walks the old inputs with i and the new positions with j, which skips the removed one.
        // Removing "a" from "a", "b", "condition_3" maps "b" to "a" and "condition_3" to "b".
        for (qsizetype i = 0, j = 0; i < inputs.size(); ++i) {
            if (i != removed)
                renamed.insert(inputs[i].name, ConditionGroupInputs::name(j++));
        }
        node.settings.insert(QStringLiteral("inputCount"), QString::number(inputs.size() - 1));
        // Each wire is looked up once by its old name, so a wire moved from "condition_3" to "b"
        // is not moved on to "a". Wires leaving the group are not touched.
        for (CompositionWire &wire : state.content.wires) {
            if (wire.to == nodeId)
                wire.input = renamed.value(wire.input, wire.input);
        }
        // Collected in a new map, because renaming in place could overwrite a literal whose own
        // turn has not come yet.
        CompositionTextMap literals;
        for (const auto &[key, value] : node.literals)
            literals.insert(renamed.value(key, key), value);
        node.literals = literals;
    });
}

void CompositionGroupEditing::groupMode(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                        const QString &mode)
{
    const QString &nodeId = nodeRef.text();
    const CompositionNode &node = group(document, nodeId, QStringLiteral("条件组模式无效"));
    if (!CompositionNodeRole::isConditionGroup(mode))
        throw StateError(QStringLiteral("条件组模式无效"));
    // Returns before the change, so choosing the current mode records nothing.
    if (node.kind == mode)
        return;
    // Decided while the node still has its old kind. A label that differs from that kind's
    // catalogue label counts as the user's own and is kept.
    const bool catalogueLabel = node.label == compositionSpec(node.kind).label;
    document.change([&](CompositionState &state) {
        CompositionNode &changed = CompositionNodeEditing::existing(state, nodeId);
        changed.kind = mode;
        if (catalogueLabel)
            changed.label = compositionSpec(mode).label;
    });
}

CompositionNodeId CompositionGroupEditing::addGroupChild(StrategyComposition &document,
                                                         const CompositionNodeId &nodeRef, const QString &kind)
{
    const QString &nodeId = nodeRef.text();
    const CompositionNode &node = group(document, nodeId, QStringLiteral("请选择条件组"));
    if (!CompositionNodeRole::isConditionKind(kind))
        throw StateError(QStringLiteral("请选择条件组"));
    const QList<CompositionPort> inputs = node.spec().inputs;
    std::optional<QString> free;
    for (const CompositionPort &port : inputs) {
        // An input is free when it has neither a wire nor a literal entry. An entry holding an
        // empty text also counts as taken.
        if (!CompositionGraph::incoming(document.content(), nodeId, port.name) && !node.literals.contains(port.name)) {
            free = port.name;
            break;
        }
    }
    // A full group is refused only when it has no free input, whereas the node limit applies in
    // either case because a child is always a new node.
    if (document.nodes().size() >= CompositionLimits::kMaxNodes || (!free && inputs.size() >= ConditionGroupInputs::kMax))
        throw StateError(QStringLiteral("条件组最多 32 项，策略最多 200 个节点"));
    QString id;
    document.change([&](CompositionState &state) {
        QString input = free.value_or(QString());
        if (!free) {
            CompositionNodeEditing::existing(state, nodeId)
                .settings.insert(QStringLiteral("inputCount"), QString::number(inputs.size() + 1));
            // Names count from zero, so the old size is the index of the added input: a group of 2
            // gets inputCount "3" and its new input is name(2), "condition_3".
            input = ConditionGroupInputs::name(inputs.size());
        }
        // Inserting also selects the child, so the selection moves away from the group.
        id = CompositionNodeEditing::insert(state, kind);
        // The input was found free or has just been created, so no earlier wire has to be removed
        // first.
        state.content.wires.append(CompositionWire{id, QStringLiteral("result"), nodeId, input});
    });
    return CompositionNodeId(id);
}

} // namespace tavrin
