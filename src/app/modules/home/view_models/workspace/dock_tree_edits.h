#pragma once

#include "app/modules/home/view_models/workspace/drop_zone.h"
#include "app/modules/home/workbench/layout/dock_axis.h"
#include "app/modules/home/workbench/layout/dock_node.h"

#include <QSet>
#include <QString>

#include <functional>

namespace tavrin {

// The rewrites of a dock tree that the workspace view proposes to its
// controller. Pure: each returns a new tree and shares the untouched
// subtrees; the controller validates and normalises what it is given.
class DockTreeEdits {
public:
    using TabTransform = std::function<DockNodePtr(const TabDockNode &tabs)>;

    // The tree (without the dragged panel) with the panel put where the
    // preview says: beside or into the tabs of its target, alone when the
    // tree is empty, else split off along an edge of the whole workspace.
    static DockNodePtr insertAtDrop(const DockNodePtr &tree, const QString &panelId, const DropPreview &preview);

    // The target's leaf, or the whole tab group holding it, replaced by an
    // even split of it and the new node (first when `before`).
    static DockNodePtr wrapTargetWithSplit(const DockNodePtr &node, const QString &targetPanelId,
                                           const DockNodePtr &newNode, DockAxis axis, bool before);
    // The panel added as the last and active tab of the target's group (a
    // target leaf becomes a new group of the target and the panel).
    static DockNodePtr insertIntoPanelTab(const DockNodePtr &node, const QString &targetPanelId,
                                          const QString &panelId);

    // The tree with the tab group of that id replaced by the transform's
    // result; splits on the way keep their id, axis and ratio.
    static DockNodePtr updateTab(const DockNodePtr &node, const QString &tabGroupId, const TabTransform &transform);
    // The group's panel moved to the index (clamped) and made active.
    static DockNodePtr reorderTab(const DockNodePtr &node, const QString &tabGroupId, const QString &panelId,
                                  qsizetype index);
    // The group with that panel active.
    static DockNodePtr selectTab(const DockNodePtr &node, const QString &tabGroupId, const QString &panelId);
    // The split of that id with a new ratio; every other node unchanged.
    static DockNodePtr updateSplit(const DockNodePtr &node, const QString &splitId, double ratio);

    // Depth first, the first side before the second.
    static const TabDockNode *findTabGroup(const DockNodePtr &node, const QString &tabGroupId);
    static const SplitDockNode *findSplit(const DockNodePtr &node, const QString &splitId);

    // The tree as drawn: hidden panels pruned, a group of one panel drawn as
    // that panel, a split with an empty side replaced by the other side.
    static DockNodePtr visibleNode(const DockNodePtr &node, const QSet<QString> &hiddenPanelIds);

private:
    // Rebuilds a split around the side that contains the panel.
    static DockNodePtr rebuildTowards(const SplitDockNode &split, const QString &panelId,
                                      const std::function<DockNodePtr(const DockNodePtr &)> &edit);
};

} // namespace tavrin
