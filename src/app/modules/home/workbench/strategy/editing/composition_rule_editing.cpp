/*
 * Puts a new condition node in front of a boolean input, either replacing what the input held or
 * wrapping it. Target, kind and node count are checked before the document changes, so a refusal
 * leaves it as it was. The insertion, the rewiring and the moved operand then share one change,
 * which also fills in the id that is returned.
 */
#include "app/modules/home/workbench/strategy/editing/composition_rule_editing.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_node_role.h"
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

CompositionNodeId CompositionRuleEditing::createRule(StrategyComposition &document, const CompositionNodeId &targetRef,
                                                     const CompositionPortId &inputRef, const QString &kind, bool wrap)
{
    const QString &input = inputRef.text();
    const QString &target = targetRef.text();
    const CompositionNode *node = document.node(target);
    const CompositionSpec spec = node ? node->spec() : CompositionSpec();
    const CompositionPort *port = spec.input(input);
    if (!node || !port || document.content().type(*node, *port) != u"bool")
        throw StateError(QStringLiteral("此位置只能添加条件"));
    if (!CompositionNodeRole::isConditionKind(kind) || (wrap && !CompositionNodeRole::isConditionGroup(kind) && kind != u"not"))
        throw StateError(QStringLiteral("不支持的条件类型"));
    // The count is taken before the insertion, so the last node is let in while the document is
    // still one below the limit.
    if (document.nodes().size() >= CompositionLimits::kMaxNodes)
        throw StateError(QStringLiteral("最多支持 200 个节点"));
    QString id;
    document.change([&](CompositionState &state) {
        const CompositionWire *wire = CompositionGraph::incoming(state.content, target, input);
        // Copied by value, since the pointer leads into the wire list that is edited below; the
        // literal is copied for the same reason.
        const std::optional<CompositionWire> held = wire ? std::optional(*wire) : std::nullopt;
        const QString *literal = CompositionNodeEditing::existing(state, target).literals.find(input);
        const std::optional<QString> heldLiteral = literal ? std::optional(*literal) : std::nullopt;
        id = CompositionNodeEditing::insert(state, kind);
        CompositionNodeEditing::removeWiresInto(state.content, target, input);
        CompositionNodeEditing::existing(state, target).literals.remove(input);
        state.content.wires.append(CompositionWire{id, QStringLiteral("result"), target, input});
        if (!wrap)
            return;
        const QString wrapped = kind == u"not" ? QStringLiteral("condition") : QStringLiteral("a");
        // With kind "and", a wire X.result to T.in becomes X.result to N.a plus N.result to T.in,
        // and N's other operand is not filled here.
        if (held)
            state.content.wires.append(CompositionWire{held->from, held->output, id, wrapped});
        if (heldLiteral)
            CompositionNodeEditing::existing(state, id).literals.insert(wrapped, *heldLiteral);
    });
    return CompositionNodeId(id);
}

} // namespace tavrin
