#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/modules/home/workbench/strategy/validation/composition_node_issue_memo.h"

#include <QStringList>

namespace tavrin {

class StrategyComposition;

// The one verdict on whether a composition can be compiled: a list of
// user-facing sentences, one per problem, in a fixed order and without
// repeats. Every issue blocks; an empty list means the composition is valid.
class CompositionIssues {
public:
    // Never fails and changes nothing in the content. pendingSource says
    // whether the source view holds an unapplied edit. With a memo, node
    // checks whose inputs are unchanged since its last use are reused.
    static QStringList issues(const CompositionContent &content, bool pendingSource,
                              CompositionNodeIssueMemo *memo = nullptr);
    // The list of a document as it stands, checked afresh; an editor that
    // asks after every edit keeps a CompositionIssueCache instead.
    static QStringList issues(const StrategyComposition &document);
    // Whether a parameter's optimisation range (minimum, maximum, step and
    // the value within them) is unusable.
    static bool invalidRange(const CompositionParameter &parameter);
};

} // namespace tavrin
