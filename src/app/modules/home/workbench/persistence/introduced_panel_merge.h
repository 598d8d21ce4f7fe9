#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"

#include <QSet>
#include <QString>

namespace tavrin {

// Brings a saved tree up to date with panels the definition gained since
// the save: the saved tree takes the place of the highest subtree of the
// default layout that holds every saved panel and no introduced one; the
// introduced panels keep their default places around it and the default
// places of all other panels are dropped. When the default layout has no
// such subtree the saved tree is kept as it is, without the introduced
// panels, so that a new panel never costs the user the saved layout.
class IntroducedPanelMerge {
public:
    // The merged tree, or the saved tree unchanged when the default tree
    // gives nothing or has no place for it.
    static DockNodePtr merge(const DockNodePtr &defaultTree, const DockNodePtr &savedTree,
                             const QSet<QString> &savedIds, const QSet<QString> &introducedIds);
};

} // namespace tavrin
