/*
 * Looks up and searches for "$" references in node settings. Resolution goes one level deep: a
 * parameter value that itself starts with "$" is returned as it stands.
 */
#include "app/modules/home/workbench/strategy/graph/composition_references.h"

namespace tavrin {

QString CompositionReferences::resolved(const CompositionContent &content, const CompositionNode &node,
                                        QStringView key)
{
    const QString value = node.settings.value(key);
    if (!value.startsWith(QLatin1Char('$')))
        return value;
    const CompositionParameter *parameter = content.parameter(QStringView(value).mid(1));
    return parameter ? parameter->value : QString();
}

bool CompositionReferences::parameterUsed(const CompositionContent &content, QStringView id)
{
    // Compared with whole setting texts, so "$fast_period" is no use of an id "fast".
    const QString reference = QLatin1Char('$') + id.toString();
    for (const CompositionNode &node : content.nodes) {
        if (node.kind == u"parameter" && node.settings.value(u"parameter") == id)
            return true;
        for (const auto &[key, value] : node.settings) {
            if (value == reference)
                return true;
        }
    }
    return false;
}

} // namespace tavrin
