#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/modules/home/workbench/strategy/validation/composition_node_issue_memo.h"

#include <QList>
#include <QStringList>

namespace tavrin {

class StrategyComposition;

// The issue lists of the last few contents an editor showed, with the node
// checks behind them. Undo and redo bring back a recorded content whose
// lists are the very ones kept here, so going back and forth finds them
// without checking again; an edit checks only the nodes it touched.
//
// A drag or an automatic layout writes the nodes in place, so the moved
// content is another copy than the one checked. Its issues are the same, so
// a content that differs from a kept one only in where its nodes stand
// takes that kept list.
class CompositionIssueCache {
public:
    QStringList issues(const StrategyComposition &document);
    QStringList issues(const CompositionContent &content, bool pendingSource);

private:
    struct Kept {
        CompositionContent content;
        bool pendingSource = false;
        QStringList issues;
    };
    void keep(Kept kept);

    CompositionNodeIssueMemo memo_;
    QList<Kept> kept_;
};

} // namespace tavrin
