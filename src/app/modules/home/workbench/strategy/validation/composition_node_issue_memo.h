#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The node checks of a composition's issue list, recomputed only for the
// nodes whose inputs changed. A node's check reads the node, the wires
// into it, the nodes those wires come from and the parameters; when all of
// them equal what the last check of that node read, its messages are
// reused. One edit therefore checks the nodes it touched, not all 200.
class CompositionNodeIssueMemo {
public:
    // The messages of every node's check, in node order.
    QStringList nodeIssues(const CompositionContent &content);

private:
    struct Entry {
        CompositionNode node;
        QList<CompositionWire> incoming;
        QList<std::optional<CompositionNode>> sources;
        QStringList issues;
    };
    QList<CompositionParameter> parameters_;
    QHash<QString, Entry> entries_;
};

} // namespace tavrin
