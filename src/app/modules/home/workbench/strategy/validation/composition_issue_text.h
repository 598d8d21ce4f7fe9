#pragma once

#include "app/modules/home/workbench/strategy/document/composition_node.h"

#include <QString>

namespace tavrin {

// The forms of issue texts: plain sentences, without codes or severities,
// that the editor picks out per node by the label followed by "：" or ".".
class CompositionIssueText {
public:
    // label + "：" (U+FF1A) + sentence.
    static QString node(const CompositionNode &node, const QString &sentence);
    // label + "." + port or setting + "：" + sentence.
    static QString field(const CompositionNode &node, const QString &name, const QString &sentence);
    // label + ": " + an English message of the chart indicator rules.
    static QString chart(const CompositionNode &node, const QString &message);
};

} // namespace tavrin
