#include "app/modules/home/workbench/strategy/compile/native_optimization_parameter_application.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

void setValues(CompositionContent &content, const CompositionTextMap &values)
{
    for (const auto &[id, value] : values)
        content.parameter(id)->value = value;
}

} // namespace

void NativeOptimizationParameterApplication::applyNativeParameters(StrategyComposition &document,
                                                                    const CompositionTextMap &values)
{
    if (document.hasPendingSource())
        throw StateError(QStringLiteral("请先处理未应用的代码"));
    bool known = !values.isEmpty();
    for (const auto &[id, value] : values)
        known = known && document.parameter(id) != nullptr;
    if (!known)
        throw StateError(QStringLiteral("优化参数与当前项目不匹配"));
    // The change gate works on a copy and drops it when the mutation throws,
    // so the values are tried there. No source edit is pending (checked
    // above), so the source view is no issue of the new values.
    document.change([&](CompositionState &state) {
        setValues(state.content, values);
        const QStringList issues = CompositionIssues::issues(state.content, false);
        if (!issues.isEmpty())
            throw StateError(issues.join(QStringLiteral("；")));
    });
}

} // namespace tavrin
