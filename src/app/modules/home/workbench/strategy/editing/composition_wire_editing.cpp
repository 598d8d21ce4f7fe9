/*
 * Decides whether a wire may be drawn and carries out the edits that draw, move or remove one.
 * Connecting and reconnecting first ask connectionError, which only reads the content, and return
 * its text without changing anything if it refuses. An accepted edit changes wires, literals and
 * an inferred comparison type in one recorded change, so that an input is fed by one wire or a
 * literal, not both. Dragging keeps its start in unrecorded state, which a successful connection
 * clears.
 */
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_node_role.h"
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// The resolved type of a node's output port, or nothing when either is missing.
std::optional<QString> outputType(const CompositionContent &content, const QString &nodeId, const QString &output)
{
    const CompositionNode *node = content.node(nodeId);
    if (!node)
        return std::nullopt;
    const CompositionSpec spec = node->spec();
    const CompositionPort *port = spec.output(output);
    if (!port)
        return std::nullopt;
    return content.type(*node, *port);
}

// Ends the connection drag, inside a recorded change or on its own.
template <typename State> void clearPending(State &state)
{
    state.pendingFrom.reset();
    state.pendingOutput.reset();
}

// Does nothing without an inferred type. Called inside the change that adds the wire, so the new
// type and the wire are recorded together.
void setInferredType(CompositionState &state, const QString &nodeId, const std::optional<QString> &type)
{
    if (type)
        CompositionNodeEditing::existing(state, nodeId).settings.insert(QStringLiteral("type"), *type);
}

} // namespace

// Tests run from cheap to costly and the first failure gives the text: stale wire, nodes, ports,
// types, then the cycle search over all wires.
std::optional<QString>
CompositionWireEditing::connectionError(const CompositionContent &content, const CompositionNodeId &fromId,
                                        const CompositionPortId &outputId, const CompositionNodeId &toId,
                                        const CompositionPortId &inputId, bool infer,
                                        const std::optional<CompositionWire> &replacing, bool closesNoCycle)
{
    const QString &from = fromId.text();
    const QString &output = outputId.text();
    const QString &to = toId.text();
    const QString &input = inputId.text();
    // The wire to be replaced is matched by value, so one that was removed or rerouted since the
    // caller picked it is refused.
    if (replacing && !content.wires.contains(*replacing))
        return QStringLiteral("连线已变化，请重新选择");
    const CompositionNode *source = content.node(from);
    const CompositionNode *target = content.node(to);
    if (!source || !target || from == to)
        return QStringLiteral("不能连接自身或不存在的节点");
    const CompositionSpec sourceSpec = source->spec();
    const CompositionSpec targetSpec = target->spec();
    const CompositionPort *outputPort = sourceSpec.output(output);
    const CompositionPort *inputPort = targetSpec.input(input);
    if (!outputPort || !inputPort)
        return QStringLiteral("输入或输出端口不存在");
    const QString sourceType = content.type(*source, *outputPort);
    const QString inputType = content.type(*target, *inputPort);
    const std::optional<QString> inferred =
        infer ? inferredComparisonType(content, fromId, outputId, toId, inputId) : std::nullopt;
    // An inferred type is the source's own type, so inference makes this test pass. A ratio output
    // dropped on input "a" of a fresh comparison whose default is price is accepted; without
    // inference it is refused as ratio → price.
    if (sourceType != inferred.value_or(inputType))
        return QStringLiteral("端口类型不匹配：") + sourceType + QStringLiteral(" → ") + inputType;
    if (closesNoCycle)
        return std::nullopt;
    // The wire list as it would be after the edit: without the replaced wire and without whatever
    // now feeds the target input. Testing the current list instead could refuse a wire over a
    // cycle that the edit itself breaks.
    QList<CompositionWire> candidate;
    for (const CompositionWire &wire : content.wires) {
        if ((replacing && wire == *replacing) || (wire.to == to && wire.input == input))
            continue;
        candidate.append(wire);
    }
    candidate.append(CompositionWire{from, output, to, input});
    if (CompositionGraph::hasCycle(content, candidate))
        return QStringLiteral("同一事件不能循环依赖，请使用显式上一事件值");
    return std::nullopt;
}

// Answers only while nothing about the comparison has been settled. Callers must ask before they
// add the wire, since one wire into the target is enough to end inference.
std::optional<QString> CompositionWireEditing::inferredComparisonType(const CompositionContent &content,
                                                                      const CompositionNodeId &fromId,
                                                                      const CompositionPortId &outputId,
                                                                      const CompositionNodeId &toId,
                                                                      const CompositionPortId &inputId)
{
    const QString &from = fromId.text();
    const QString &output = outputId.text();
    const QString &to = toId.text();
    const QString &input = inputId.text();
    const CompositionNode *target = content.node(to);
    if (!content.node(from) || !target || input != u"a" || !CompositionNodeRole::isComparison(target->kind)
        || !target->literals.isEmpty())
        return std::nullopt;
    // A wire on any input of the target counts, not just one on "a", because the comparison's type
    // applies to its other operand as well.
    for (const CompositionWire &wire : content.wires) {
        if (wire.to == to)
            return std::nullopt;
    }
    const QString defaultType = compositionSpec(target->kind).defaults.value(u"type");
    // A default type that the user picked on purpose looks the same as an untouched one, so it can
    // still be replaced by inference.
    if (target->settings.value(u"type") != defaultType)
        return std::nullopt;
    const std::optional<QString> type = outputType(content, from, output);
    // Other output types, bool among them, give no inference; connectionError then compares them
    // with the input's present type.
    if (!type || !(*type == u"price" || *type == u"ratio" || *type == u"quantity" || *type == u"money"))
        return std::nullopt;
    return type;
}

std::optional<QString> CompositionWireEditing::connect(StrategyComposition &document, const CompositionNodeId &fromId,
                                                       const CompositionPortId &outputId, const CompositionNodeId &toId,
                                                       const CompositionPortId &inputId, bool inferComparison)
{
    if (std::optional<QString> refusal =
            connectionError(document.content(), fromId, outputId, toId, inputId, inferComparison, std::nullopt))
        return refusal;
    // Worked out again here because connectionError returns only a refusal, and before the change
    // because the new wire would make the answer empty.
    const std::optional<QString> inferred =
        inferComparison ? inferredComparisonType(document.content(), fromId, outputId, toId, inputId) : std::nullopt;
    const QString &from = fromId.text();
    const QString &output = outputId.text();
    const QString &to = toId.text();
    const QString &input = inputId.text();
    document.change([&](CompositionState &state) {
        setInferredType(state, to, inferred);
        // An input takes one wire, so the previous one gives way to the new one; the literal goes
        // below for the same reason.
        CompositionNodeEditing::removeWiresInto(state.content, to, input);
        state.content.wires.append(CompositionWire{from, output, to, input});
        CompositionNodeEditing::existing(state, to).literals.remove(input);
        // Reached only on success: after a refusal the pending drag is still there.
        clearPending(state);
    });
    return std::nullopt;
}

// Moves the target end of a wire and keeps its source end. Inference is always tried here, whereas
// connect leaves it to the caller.
std::optional<QString> CompositionWireEditing::reconnect(StrategyComposition &document, const CompositionWire &wire,
                                                         const CompositionNodeId &toId,
                                                         const CompositionPortId &inputId)
{
    const CompositionNodeId from(wire.from);
    const CompositionPortId output(wire.output);
    if (std::optional<QString> refusal = connectionError(document.content(), from, output, toId, inputId, true, wire))
        return refusal;
    // The wire being moved still counts as wired at this point, so shifting it from one input of a
    // comparison to "a" of the same node infers nothing.
    const std::optional<QString> inferred = inferredComparisonType(document.content(), from, output, toId, inputId);
    const QString &to = toId.text();
    const QString &input = inputId.text();
    document.change([&](CompositionState &state) {
        setInferredType(state, to, inferred);
        // Two removals are needed: the wire's old place, and any other wire that feeds the new
        // input.
        state.content.wires.removeOne(wire);
        CompositionNodeEditing::removeWiresInto(state.content, to, input);
        state.content.wires.append(CompositionWire{wire.from, wire.output, to, input});
        CompositionNodeEditing::existing(state, to).literals.remove(input);
        clearPending(state);
    });
    return std::nullopt;
}

void CompositionWireEditing::disconnect(StrategyComposition &document, const CompositionWireId &wire)
{
    document.change([&](CompositionState &state) {
        // The target input is enough to find the wire, as an input holds at most one; no literal
        // is put back in its place.
        CompositionNodeEditing::removeWiresInto(state.content, wire.to.text(), wire.input.text());
    });
}

void CompositionWireEditing::changeComparisonType(StrategyComposition &document, const CompositionNodeId &id,
                                                  const QString &type)
{
    const QString &nodeId = id.text();
    const CompositionNode *node = document.node(nodeId);
    if (!node || !CompositionNodeRole::isComparison(node->kind))
        throw StateError(QStringLiteral("请选择比较条件"));
    for (const CompositionWire &wire : document.wires()) {
        // A missing source node or output yields no type, which also differs from the requested
        // one, so such a wire blocks the change too.
        if (wire.to == nodeId && outputType(document.content(), wire.from, wire.output) != type)
            throw StateError(QStringLiteral("当前输入与所选数值类型不兼容，请先调整输入连接。"));
    }
    CompositionNodeEditing::updateNode(document, id, QStringLiteral("type"), type);
}

QList<CompositionPort> CompositionWireEditing::compatibleNewInputs(const CompositionContent &content,
                                                                   const CompositionNodeId &from,
                                                                   const CompositionPortId &output, const QString &kind)
{
    const std::optional<QString> type = outputType(content, from.text(), output.text());
    if (!type)
        return {};
    const CompositionSpec &catalogue = compositionSpec(kind);
    // A throwaway node with the catalogue defaults, never added to the document, lets the ports be
    // resolved as they would be on a newly made node. No inference takes part, so a comparison
    // offers only inputs that fit its default type.
    CompositionNode scratch;
    scratch.kind = kind;
    scratch.label = catalogue.label;
    scratch.settings = catalogue.defaults;
    QList<CompositionPort> fitting;
    for (const CompositionPort &port : scratch.spec().inputs) {
        if (content.type(scratch, port) == *type)
            fitting.append(port);
    }
    return fitting;
}

// All checks come before the change. No cycle search is needed, because the new node has no
// outgoing wires yet and so cannot lead back to the source.
CompositionNodeId CompositionWireEditing::addConnected(StrategyComposition &document, const CompositionNodeId &fromId,
                                                       const CompositionPortId &outputId, const QString &kind,
                                                       const CompositionPortId &inputId, CompositionPoint position,
                                                       const std::optional<CompositionWire> &replacing)
{
    const QString &from = fromId.text();
    const QString &output = outputId.text();
    const QString &input = inputId.text();
    // The replaced wire must start at the same output; its old target then loses that source and
    // gets nothing from the new node.
    if (replacing
        && (!document.wires().contains(*replacing) || replacing->from != from || replacing->output != output))
        throw StateError(QStringLiteral("连线已变化，请重新选择"));
    CompositionNodeEditing::checkFinite(position);
    bool fits = false;
    // Also refuses an unknown input name or a missing source, since neither can appear in the list
    // of fitting ports.
    for (const CompositionPort &port : compatibleNewInputs(document.content(), fromId, outputId, kind))
        fits = fits || port.name == input;
    if (!fits)
        throw StateError(QStringLiteral("端口类型不匹配"));
    if (document.nodes().size() >= CompositionLimits::kMaxNodes)
        throw StateError(QStringLiteral("最多支持 200 个节点"));
    QString id;
    document.change([&](CompositionState &state) {
        id = CompositionNodeEditing::insert(state, kind);
        CompositionNodeEditing::existing(state, id).position = position;
        if (replacing)
            state.content.wires.removeOne(*replacing);
        state.content.wires.append(CompositionWire{from, output, id, input});
        clearPending(state);
    });
    return CompositionNodeId(id);
}

void CompositionWireEditing::startConnection(StrategyComposition &document, const CompositionNodeId &nodeId,
                                             const CompositionPortId &output)
{
    document.changeUnrecorded([&](CompositionUnrecordedState &state) {
        // The node and output are stored unchecked; connectionError judges them when the wire is
        // proposed.
        state.pendingFrom = nodeId.text();
        state.pendingOutput = output.text();
    });
}

void CompositionWireEditing::cancelConnection(StrategyComposition &document)
{
    document.changeUnrecorded([](CompositionUnrecordedState &state) { clearPending(state); });
}

} // namespace tavrin
