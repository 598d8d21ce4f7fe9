#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

class StrategyComposition;

// Drawing, moving and deleting wires under the connection rule: a wire joins
// an existing output to an existing input of another node, of the same
// resolved type, and closes no cycle that avoids a delay node. The rule
// returns its refusal text, so the editor can show it during a drag.
class CompositionWireEditing {
public:
    // The refusal text for the proposed wire, or nothing when it may be made.
    // A caller that knows the wire closes no cycle (the source is not
    // downstream of the target in an acyclic graph) may skip that search.
    static std::optional<QString> connectionError(const CompositionContent &content, const CompositionNodeId &from,
                                                  const CompositionPortId &output, const CompositionNodeId &to,
                                                  const CompositionPortId &input, bool infer,
                                                  const std::optional<CompositionWire> &replacing = std::nullopt,
                                                  bool closesNoCycle = false);
    // The type that the first value wired into input "a" of a fresh
    // comparison (no literals, no wires, its type still the default) gives it.
    static std::optional<QString> inferredComparisonType(const CompositionContent &content,
                                                         const CompositionNodeId &from, const CompositionPortId &output,
                                                         const CompositionNodeId &to, const CompositionPortId &input);
    // One change; the refusal text when the wire may not be made.
    static std::optional<QString> connect(StrategyComposition &document, const CompositionNodeId &from,
                                          const CompositionPortId &output, const CompositionNodeId &to,
                                          const CompositionPortId &input, bool inferComparison = false);
    static std::optional<QString> reconnect(StrategyComposition &document, const CompositionWire &wire,
                                            const CompositionNodeId &to, const CompositionPortId &input);
    static void disconnect(StrategyComposition &document, const CompositionWireId &wire);
    // StateError "请选择比较条件" for a node that is not a comparison;
    // "当前输入与所选数值类型不兼容，请先调整输入连接。" when a wired input has
    // another type.
    static void changeComparisonType(StrategyComposition &document, const CompositionNodeId &nodeId,
                                     const QString &type);
    // The inputs of a new node of the kind that the output could feed.
    static QList<CompositionPort> compatibleNewInputs(const CompositionContent &content, const CompositionNodeId &from,
                                                      const CompositionPortId &output, const QString &kind);
    // A new node of the kind, wired from the output (re-routing the replaced
    // wire when one is given); one change.
    static CompositionNodeId addConnected(StrategyComposition &document, const CompositionNodeId &from,
                                          const CompositionPortId &output, const QString &kind,
                                          const CompositionPortId &input, CompositionPoint position,
                                          const std::optional<CompositionWire> &replacing = std::nullopt);
    // The connection drag's start and end; not recorded.
    static void startConnection(StrategyComposition &document, const CompositionNodeId &nodeId,
                                const CompositionPortId &output);
    static void cancelConnection(StrategyComposition &document);
};

} // namespace tavrin
