/*
 * Adds, edits and removes the strategy parameters of a document, making every write inside a
 * change callback of StrategyComposition. Adding and removing check their refusals against the
 * current document before they open a change, while editing looks its parameter up inside the
 * callback. Except for the optimise flag, a parameter's fields are kept as text.
 */
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"

#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

void CompositionParameterEditing::addParameter(StrategyComposition &document)
{
    if (document.parameters().size() >= CompositionLimits::kMaxParameters)
        throw StateError(QStringLiteral("最多支持 200 个策略参数"));
    int n = 1;
    // With parameter_1 and parameter_3 present the search stops at n = 2, so the number of a
    // removed parameter is given out again. The list is finite, so a free number is found.
    while (document.parameter(QStringLiteral("parameter_") + QString::number(n)))
        ++n;
    const CompositionParameter parameter{QStringLiteral("parameter_") + QString::number(n),
                                         QStringLiteral("参数 ") + QString::number(n),
                                         QStringLiteral("integer"),
                                         QStringLiteral("20"),
                                         QStringLiteral("1"),
                                         QStringLiteral("100"),
                                         QStringLiteral("1"),
                                         false};
    document.change([&](CompositionState &state) { state.content.parameters.append(parameter); });
}

void CompositionParameterEditing::editParameter(StrategyComposition &document,
                                                const CompositionParameterId &parameterRef, const QString &field,
                                                const QString &text)
{
    const QString &parameterId = parameterRef.text();
    document.change([&](CompositionState &state) {
        // The pointer leads into the list of the state being changed, so it is good only until
        // that list is altered. An unknown id throws from within the callback.
        CompositionParameter *parameter = state.content.parameter(parameterId);
        if (!parameter)
            throw StateError(QStringLiteral("No element"));
        if (field == u"label")
            parameter->label = text;
        else if (field == u"type")
            parameter->type = text;
        else if (field == u"value")
            parameter->value = text;
        else if (field == u"minimum")
            parameter->minimum = text;
        else if (field == u"maximum")
            parameter->maximum = text;
        else if (field == u"step")
            parameter->step = text;
        else if (field == u"optimize")
            parameter->optimize = text == u"true";
    });
}

void CompositionParameterEditing::removeParameter(StrategyComposition &document,
                                                  const CompositionParameterId &parameterRef)
{
    const QString &parameterId = parameterRef.text();
    // Nodes refer to a parameter by id, so a removal now would leave them naming a parameter that
    // is gone.
    if (CompositionReferences::parameterUsed(document.content(), parameterId))
        throw StateError(QStringLiteral("此参数正在被节点引用，请先解除引用"));
    document.change([&](CompositionState &state) {
        // An id that matches nothing removes nothing, yet still passes through change.
        state.content.parameters.removeIf(
            [&](const CompositionParameter &parameter) { return parameter.id == parameterId; });
    });
}

} // namespace tavrin
