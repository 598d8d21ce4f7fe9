/*
 * Builds issue texts by joining a node's label to a message; node and field texts put a full-width
 * colon before the sentence, chart texts an ASCII colon and a space.
 */
#include "app/modules/home/workbench/strategy/validation/composition_issue_text.h"

namespace tavrin {

QString CompositionIssueText::node(const CompositionNode &node, const QString &sentence)
{
    return node.label + QStringLiteral("：") + sentence;
}

QString CompositionIssueText::field(const CompositionNode &node, const QString &name, const QString &sentence)
{
    return node.label + QLatin1Char('.') + name + QStringLiteral("：") + sentence;
}

QString CompositionIssueText::chart(const CompositionNode &node, const QString &message)
{
    return node.label + QStringLiteral(": ") + message;
}

} // namespace tavrin
