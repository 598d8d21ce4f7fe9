/*
 * Copies one node's edits from a working copy back into the document. The checks run first, from a
 * stale copy through a mismatched node to the label and margin values, and each failure throws
 * before the document is touched. An edit without any difference then returns early. Otherwise a
 * single change replaces the node's content and its wires, and the margin keys when asked to.
 */
#include "app/modules/home/workbench/strategy/editing/composition_node_edit_application.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_node_role.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"
#include "app/utils/errors/exceptions.h"

#include <array>

namespace tavrin {
namespace {

// One list serves both the comparison and the write, so a key added here is covered by both.
const std::array<QString, 4> &marginKeys()
{
    static const std::array<QString, 4> keys{QStringLiteral("capitalModel"), QStringLiteral("leverage"),
                                             QStringLiteral("entryPercent"), QStringLiteral("accountMode")};
    return keys;
}

// Keeps the order of the given list. The comparison of two results depends on that order, so the
// same wires in another order count as a difference.
QList<CompositionWire> wiresAt(const QList<CompositionWire> &wires, const QString &nodeId)
{
    QList<CompositionWire> touching;
    for (const CompositionWire &wire : wires) {
        if (wire.from == nodeId || wire.to == nodeId)
            touching.append(wire);
    }
    return touching;
}

} // namespace

void CompositionNodeEditApplication::applyNodeEdit(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                                   const StrategyComposition &copy, qint64 copyRevision,
                                                   bool applyMargin)
{
    const QString &nodeId = nodeRef.text();
    // The copy is valid only for the revision it was taken from. Writing back an older one would
    // undo what happened to the node and its wires since then.
    if (copyRevision != document.revision() || document.hasPendingSource())
        throw StateError(QStringLiteral("策略已发生变化，请关闭对话框后重新编辑节点。"));
    const CompositionNode *current = document.node(nodeId);
    const CompositionNode *edited = copy.node(nodeId);
    // The null checks come first because both pointers are read here, before a missing node is
    // refused below.
    const bool bothGroups = current && edited && CompositionNodeRole::isConditionGroup(current->kind)
                            && CompositionNodeRole::isConditionGroup(edited->kind);
    if (copy.projectId() != document.projectId() || !current || !edited
        || (current->kind != edited->kind && !bothGroups))
        throw StateError(QStringLiteral("节点已不存在或与当前策略不一致。"));
    if (edited->label.trimmed().isEmpty())
        throw StateError(QStringLiteral("节点名称不能为空。"));
    // Taken by value, together with the wires and settings below, so that the change works on data
    // of its own.
    const CompositionNode editedNode = *edited;
    const QList<CompositionWire> editedWires = wiresAt(copy.wires(), nodeId);

    bool marginChanged = false;
    if (applyMargin) {
        for (const QString &key : marginKeys())
            marginChanged = marginChanged || document.settings().value(key) != copy.settings().value(key);
    }
    // The sizing object is built for the checks in its constructor, which throws on invalid
    // values, and is then dropped. This happens before the change, and only when a margin value
    // really differs.
    if (marginChanged && copy.settings().value(u"capitalModel") == u"linear_margin") {
        const QuantMarginSizing sizing(copy.settings().value(u"leverage"), copy.settings().value(u"entryPercent"));
        static_cast<void>(sizing);
    }
    if (!marginChanged && current->toJson() == editedNode.toJson() && wiresAt(document.wires(), nodeId) == editedWires)
        return;

    const CompositionTextMap copyContext = copy.settings();
    document.change([&](CompositionState &state) {
        // Writes all four keys even if just one differs, so that the document ends up with the
        // copy's set as a whole.
        if (applyMargin) {
            for (const QString &key : marginKeys())
                state.content.context.insert(key, copyContext.value(key));
        }
        // The id and the position are not taken over, so the node stays where the document has it.
        CompositionNode &node = CompositionNodeEditing::existing(state, nodeId);
        node.kind = editedNode.kind;
        node.label = editedNode.label;
        node.settings = editedNode.settings;
        node.literals = editedNode.literals;
        // Removing both directions before appending lets deleted wires disappear and kept ones
        // appear once. The node's wires end up behind all others in the list.
        state.content.wires.removeIf(
            [&](const CompositionWire &wire) { return wire.from == nodeId || wire.to == nodeId; });
        state.content.wires.append(editedWires);
    });
}

} // namespace tavrin
