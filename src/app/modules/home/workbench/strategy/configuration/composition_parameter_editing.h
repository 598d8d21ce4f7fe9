#pragma once

#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>

namespace tavrin {

class StrategyComposition;

// Adding, editing and removing strategy parameters; each is one change.
// Values are not validated here: the issue list reports invalid parameters.
class CompositionParameterEditing {
public:
    // "parameter_" + the smallest free number, labelled "参数 " + that number,
    // an integer 20 in 1..100 by 1, not optimised. StateError
    // "最多支持 200 个策略参数" at 200 parameters.
    static void addParameter(StrategyComposition &document);
    // Sets "label", "type", "value", "minimum", "maximum" or "step" to the
    // text; "optimize" becomes true for the text "true" only. Another field
    // name changes nothing but still counts as a change.
    static void editParameter(StrategyComposition &document, const CompositionParameterId &parameterId,
                              const QString &field, const QString &text);
    // StateError "此参数正在被节点引用，请先解除引用" while a node refers to it.
    static void removeParameter(StrategyComposition &document, const CompositionParameterId &parameterId);
};

} // namespace tavrin
