#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/modules/home/workbench/layout/dock_removal.h"
#include "app/modules/home/workbench/layout/dock_validation.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace tavrin {

// The operations on whole dock trees. Stateless: every operation is a pure
// function of its arguments and builds new nodes only where it changes
// something, sharing the rest of the tree.
class DockLayoutEngine {
public:
    // The panel ids in layout order (a split's first side before its
    // second); repeats of an invalid tree are listed as often as they occur.
    static QStringList panelIds(const DockNodePtr &tree);
    static bool contains(const DockNodePtr &tree, const QString &panelId);

    // Checks the rules of a valid layout depth-first and reports the first
    // broken one; no tree is valid.
    static DockValidation validate(const DockNodePtr &tree, const QSet<QString> &knownPanelIds);

    // Repairs the tree into one that passes validate against the same ids
    // (none of them blank): leaves of unknown or repeated panels are dropped,
    // collapsed groups and splits replaced by what is left, ratios repaired
    // and repeated node ids renamed with "-recovered-" and a number. A node
    // that needs no repair is returned as it is.
    static DockNodePtr normalize(const DockNodePtr &tree, const QSet<QString> &allowedPanelIds);

    // Takes the first occurrence of the panel out of the tree and records
    // where it stood. The tree returned is not normalised.
    static DockRemoval removePanel(const DockNodePtr &tree, const QString &panelId);

private:
    static void appendPanelIds(const DockNode &node, QStringList &out);
};

} // namespace tavrin
