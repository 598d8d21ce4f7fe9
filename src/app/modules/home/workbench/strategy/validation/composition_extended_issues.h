#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QStringList>

namespace tavrin {

// The checks that open the issue list: the account and position modes and
// the main timeframe of the context, every user function, the data nodes,
// and the action nodes with their order settings.
class CompositionExtendedIssues {
public:
    // A new list in check order; duplicates are kept.
    static QStringList extendedIssues(const CompositionContent &content);
};

} // namespace tavrin
