#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/modules/home/workbench/layout/dock_restore_point.h"

#include <QString>

#include <optional>

namespace tavrin {

// Where a hidden or floating panel goes back into the tree when no tree is
// proposed for it: its old tab group, beside the branch it left, beside its
// anchor panel, or else the edge of the whole workspace. Each step returns
// a new tree (or none when it finds no place) and shares the untouched
// subtrees; the controller's commit normalises and validates the result.
class PanelReinsertion {
public:
    static DockNodePtr restoreOrInsert(const DockNodePtr &tree, const QString &panelId,
                                       const std::optional<DockRestorePoint> &restorePoint);

    // Appends the panel to the first tab group with the id and makes it active.
    static DockNodePtr insertIntoTabGroup(const DockNodePtr &node, const QString &tabGroupId, const QString &panelId);
    // Splits the first branch that holds exactly the panel's former
    // neighbours, giving the panel its old share on its old side.
    static DockNodePtr restoreBesideBranch(const DockNodePtr &node, const QString &panelId,
                                           const DockRestorePoint &restorePoint);
    // Splits the anchor's leaf, or joins the anchor's tab group.
    static DockNodePtr insertBesideAnchor(const DockNodePtr &node, const QString &anchorPanelId,
                                          const QString &panelId, const DockRestorePoint &restorePoint);
    // Below everything for "positions", "risk" and "news", else on the right.
    static DockNodePtr defaultInsert(const DockNodePtr &tree, const QString &panelId);
};

} // namespace tavrin
