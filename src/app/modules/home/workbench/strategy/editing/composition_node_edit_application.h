#pragma once

#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>

namespace tavrin {

class StrategyComposition;

// Writes back a node edited in a dialog on a working copy of the document.
class CompositionNodeEditApplication {
public:
    // Takes the edited node's label, settings and literals and the copy's
    // wires at the node, and with applyMargin the four margin context keys;
    // one change when anything differs. StateError "策略已发生变化，请关闭对话框
    // 后重新编辑节点。" when the document moved on since the copy was taken or
    // a source edit is pending; "节点已不存在或与当前策略不一致。" for another
    // project, a missing node or a kind change other than "and" ↔ "or";
    // "节点名称不能为空。" for a blank label; the margin sizing's
    // FormatException for an invalid linear margin.
    static void applyNodeEdit(StrategyComposition &document, const CompositionNodeId &nodeId,
                              const StrategyComposition &copy, qint64 copyRevision, bool applyMargin);
};

} // namespace tavrin
