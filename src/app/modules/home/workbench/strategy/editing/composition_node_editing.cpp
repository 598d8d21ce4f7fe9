/*
 * Holds the basic node edits and the helpers that the group, preset and dialog edits build on.
 * Edits of content go through the document's change(), while moving and selecting use
 * changeUnrecorded(). New nodes are created by insert(), which works on the state inside a running
 * change, so several steps can form one change. It does not check the node limit, so whoever calls
 * it has to do that beforehand.
 */
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// Called before a change is started, so a full document is refused without an attempted edit.
void checkRoom(const StrategyComposition &document)
{
    if (document.nodes().size() >= CompositionLimits::kMaxNodes)
        throw StateError(QStringLiteral("最多支持 200 个节点，请拆分策略"));
}

} // namespace

// The reference points into the node list. It must be fetched again after nodes are added or
// removed, because the list may move its elements.
CompositionNode &CompositionNodeEditing::existing(CompositionState &state, const QString &nodeId)
{
    CompositionNode *node = state.content.node(nodeId);
    if (!node)
        throw StateError(QStringLiteral("No element"));
    return *node;
}

void CompositionNodeEditing::removeWiresInto(CompositionContent &content, const QString &nodeId, const QString &input)
{
    content.wires.removeIf([&](const CompositionWire &wire) { return wire.to == nodeId && wire.input == input; });
}

void CompositionNodeEditing::checkFinite(CompositionPoint position)
{
    if (!position.isFinite())
        throw ArgumentError(QStringLiteral("节点位置必须是有限坐标"), QStringLiteral("position"));
}

QString CompositionNodeEditing::insert(CompositionState &state, const QString &kind)
{
    // Looked up first, so an unknown kind throws before the state is modified.
    const CompositionSpec &spec = compositionSpec(kind);
    QList<CompositionNode> &nodes = state.content.nodes;
    QString id;
    // Takes the first gap: with "entry_1" and "entry_3" present the new id is "entry_2". An id
    // freed by removing a node can therefore be used again.
    for (int n = 1;; ++n) {
        id = kind + QLatin1Char('_') + QString::number(n);
        if (!state.content.node(id))
            break;
    }
    const qsizetype count = nodes.size();
    CompositionNode node;
    node.id = id;
    node.kind = kind;
    node.label = spec.label;
    // Four nodes to a row, placed by the count before the append. With 5 nodes present, the column
    // is 5 % 4 = 1 and the row 5 / 4 = 1, giving (330, 300). The row needs the whole-number
    // division before the conversion to double.
    node.position = CompositionPoint{60 + 270 * double(count % 4), 60 + 240 * double(count / 4)};
    node.settings = spec.defaults;
    nodes.append(std::move(node));
    state.selected = id;
    return id;
}

CompositionNodeId CompositionNodeEditing::add(StrategyComposition &document, const QString &kind)
{
    checkRoom(document);
    // The result is unused: the call makes an unknown kind throw before the change starts.
    compositionSpec(kind);
    QString id;
    document.change([&](CompositionState &state) { id = insert(state, kind); });
    return CompositionNodeId(id);
}

void CompositionNodeEditing::updateNode(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                        const QString &key, const QString &value)
{
    const QString &nodeId = nodeRef.text();
    document.change([&](CompositionState &state) {
        CompositionNode &node = existing(state, nodeId);
        // "label" is a reserved key here, so a setting of that name cannot be written by this
        // method. Values are stored as given, without a check against the kind.
        if (key == u"label")
            node.label = value;
        else
            node.settings.insert(key, value);
    });
}

void CompositionNodeEditing::remove(StrategyComposition &document, const CompositionNodeId &nodeRef)
{
    const QString &nodeId = nodeRef.text();
    document.change([&](CompositionState &state) {
        // An unknown id simply matches nothing, unlike the edits that fetch their node with
        // existing() and throw.
        state.content.nodes.removeIf([&](const CompositionNode &node) { return node.id == nodeId; });
        state.content.wires.removeIf(
            [&](const CompositionWire &wire) { return wire.from == nodeId || wire.to == nodeId; });
        // Without this the selection would name a node that is gone.
        if (state.selected == nodeId)
            state.selected.clear();
    });
}

void CompositionNodeEditing::move(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                  CompositionPoint position)
{
    const QString &nodeId = nodeRef.text();
    // Tested before the coordinates, so moving an unknown node does nothing, even with a position
    // that is not finite.
    if (!document.node(nodeId))
        return;
    checkFinite(position);
    // The new place is handed over in the "placed" map under the node's id, not written to the
    // node here.
    document.changeUnrecorded(
        [&nodeId, position](CompositionUnrecordedState &state) { state.placed.insert(nodeId, position); });
}

void CompositionNodeEditing::select(StrategyComposition &document, const CompositionNodeId &nodeId)
{
    document.changeUnrecorded([&nodeId](CompositionUnrecordedState &state) { state.selected = nodeId.text(); });
}

void CompositionNodeEditing::moveAction(StrategyComposition &document, const CompositionNodeId &nodeRef, int offset)
{
    const QString &nodeId = nodeRef.text();
    // Collects the list positions of the action nodes, because the offset counts actions and skips
    // the nodes between them. With action, condition, action in the list, moving the last by -1
    // swaps positions 2 and 0 and leaves the condition in place.
    QList<qsizetype> actions;
    for (qsizetype i = 0; i < document.nodes().size(); ++i) {
        if (document.nodes()[i].isAction())
            actions.append(i);
    }
    qsizetype index = -1;
    for (qsizetype a = 0; a < actions.size(); ++a) {
        if (document.nodes()[actions[a]].id == nodeId) {
            index = a;
            break;
        }
    }
    const qsizetype target = index + offset;
    // The index needs its own test: for a node that is not an action it is -1, and an offset of 1
    // would turn that into the valid target 0.
    if (index < 0 || target < 0 || target >= actions.size())
        return;
    document.change([&](CompositionState &state) { state.content.nodes.swapItemsAt(actions[index], actions[target]); });
}

void CompositionNodeEditing::duplicate(StrategyComposition &document, const CompositionNodeId &nodeRef)
{
    const QString &nodeId = nodeRef.text();
    const CompositionNode *original = document.node(nodeId);
    if (!original)
        return;
    checkRoom(document);
    // Copied by value, since the pointer refers to an element of a node list and the insert below
    // adds to the nodes.
    const CompositionNode copied = *original;
    document.change([&](CompositionState &state) {
        const QString id = insert(state, copied.kind);
        CompositionNode &node = existing(state, id);
        // Laid over the catalogue defaults that insert() has set, so a setting the original lacks
        // keeps its default.
        node.settings.insertAll(copied.settings);
        node.literals = copied.literals;
        node.label = copied.label + QStringLiteral(" 副本");
        // Replaces the grid place from insert() with one just beside the original.
        node.position = CompositionPoint{copied.position.x + 35, copied.position.y + 35};
    });
}

void CompositionNodeEditing::literal(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                     const CompositionPortId &inputRef, const QString &value, bool keepEmpty)
{
    const QString &nodeId = nodeRef.text();
    const QString &input = inputRef.text();
    document.change([&](CompositionState &state) {
        // An input takes its value from a wire or a literal, so the wire goes even when the new
        // value is empty, which leaves the input unset.
        removeWiresInto(state.content, nodeId, input);
        CompositionNode &node = existing(state, nodeId);
        // With keepEmpty an empty text is stored as a real entry, which is different from having
        // no literal: a group input holding one no longer counts as free for a new child.
        if (!value.isEmpty() || keepEmpty)
            node.literals.insert(input, value);
        else
            node.literals.remove(input);
    });
}

} // namespace tavrin
