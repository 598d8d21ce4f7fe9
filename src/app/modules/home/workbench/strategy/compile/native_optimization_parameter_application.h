#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"

namespace tavrin {

class StrategyComposition;

// Brings parameter values chosen by an engine optimisation back into the
// composition.
class NativeOptimizationParameterApplication {
public:
    // Sets each named parameter's value in one change, refused (nothing
    // changed) when the values would leave issues. StateError
    // "请先处理未应用的代码" while a source edit is pending,
    // "优化参数与当前项目不匹配" for an empty map or an unknown id, or the
    // trial's issues joined by "；".
    static void applyNativeParameters(StrategyComposition &document, const CompositionTextMap &values);
};

} // namespace tavrin
