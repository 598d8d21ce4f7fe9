#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QStringList>

namespace tavrin {

// The checks of the stop-loss, take-profit and trailing settings of every
// entry node. Also used on their own, where their texts stop an operation
// (margin configuration, the node editor, the replay set-up).
class CompositionProtectionIssues {
public:
    // The texts in node order, duplicates kept: two protection kinds of one
    // entry that fail in the same way give the same text twice.
    static QStringList protectionIssues(const CompositionContent &content);
};

} // namespace tavrin
