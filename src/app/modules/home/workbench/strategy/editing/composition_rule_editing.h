#pragma once

#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>

namespace tavrin {

class StrategyComposition;

// Conditions created directly in a boolean input of the rule view.
class CompositionRuleEditing {
public:
    // A new condition node of the kind wired into the target's boolean
    // input; one change. Without wrap, what the input held is dropped; with
    // it ("and", "or" or "not" only) the old source or literal becomes the
    // new node's first operand ("a", or "condition" for "not").
    // StateError "此位置只能添加条件", "不支持的条件类型" or "最多支持 200 个节点".
    static CompositionNodeId createRule(StrategyComposition &document, const CompositionNodeId &target,
                                        const CompositionPortId &input, const QString &kind, bool wrap = false);
};

} // namespace tavrin
