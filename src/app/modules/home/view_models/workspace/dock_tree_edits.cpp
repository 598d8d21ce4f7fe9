/*
 * Edits the docking tree by building new nodes instead of changing existing ones. An edit rebuilds
 * the splits on the way to the changed place, keeps their ids and shares the untouched subtrees
 * with the old tree. Functions that search by id return the very same pointer when nothing
 * matched, which lets each level above skip its own rebuild. visibleNode derives a reduced tree
 * for the panels that are not hidden and leaves its input intact.
 */
#include "app/modules/home/view_models/workspace/dock_tree_edits.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"

#include <algorithm>

namespace tavrin {

namespace {

// The share a panel split off along a workspace edge takes.
constexpr double kEdgeShare = 0.25;

// Gives the split a fresh id, unlike the rebuilding functions, which keep the id so that later
// lookups still find the split.
DockNodePtr splitOf(const DockNodePtr &first, const DockNodePtr &second, DockAxis axis, double ratio)
{
    return std::make_shared<SplitDockNode>(createDockNodeId(), axis, ratio, first, second);
}

} // namespace

// Applies the edit to the side that holds the panel. If the first side does not hold it, the
// second is taken without a check, so the panel should be known to be in the split.
DockNodePtr DockTreeEdits::rebuildTowards(const SplitDockNode &split, const QString &panelId,
                                          const std::function<DockNodePtr(const DockNodePtr &)> &edit)
{
    if (DockLayoutEngine::contains(split.first(), panelId))
        return std::make_shared<SplitDockNode>(split.id(), split.axis(), split.ratio(), edit(split.first()),
                                               split.second());
    return std::make_shared<SplitDockNode>(split.id(), split.axis(), split.ratio(), split.first(),
                                           edit(split.second()));
}

// Tries the zones relative to a target panel first, then those along the workspace edge. The tree
// is not searched for an earlier place of the panel, so it must have been taken out before, or it
// would appear twice.
DockNodePtr DockTreeEdits::insertAtDrop(const DockNodePtr &tree, const QString &panelId, const DropPreview &preview)
{
    const auto panel = std::make_shared<PanelDockNode>(panelId);
    if (preview.targetPanelId && DockLayoutEngine::contains(tree, *preview.targetPanelId)) {
        const QString &target = *preview.targetPanelId;
        switch (preview.zone) {
        case DropZone::center:
            return insertIntoPanelTab(tree, target, panelId);
        case DropZone::left:
        case DropZone::right:
            return wrapTargetWithSplit(tree, target, panel, DockAxis::horizontal, preview.zone == DropZone::left);
        case DropZone::top:
        case DropZone::bottom:
            return wrapTargetWithSplit(tree, target, panel, DockAxis::vertical, preview.zone == DropZone::top);
        // An edge zone can come with a target panel too; it leaves this switch and is handled
        // below.
        default:
            break;
        }
    }
    // In an empty tree the panel becomes the root whatever the zone.
    if (!tree)
        return panel;
    switch (preview.zone) {
    case DropZone::rootLeft:
        return splitOf(panel, tree, DockAxis::horizontal, kEdgeShare);
    case DropZone::rootRight:
        // The ratio belongs to the first side, which is the old tree here: 0.75 for it leaves the
        // new panel the same quarter as on the left.
        return splitOf(tree, panel, DockAxis::horizontal, 1 - kEdgeShare);
    case DropZone::rootTop:
        return splitOf(panel, tree, DockAxis::vertical, kEdgeShare);
    case DropZone::rootBottom:
        return splitOf(tree, panel, DockAxis::vertical, 1 - kEdgeShare);
    default:
        // A floating drop, or a side or center zone whose target is not in the tree, returns the
        // tree without the panel.
        return tree;
    }
}

// Dropping C on the top of B in a tree of A beside B gives A beside a stack of C over B, halved at
// 0.5. The outer split keeps its id and ratio.
DockNodePtr DockTreeEdits::wrapTargetWithSplit(const DockNodePtr &node, const QString &targetPanelId,
                                               const DockNodePtr &newNode, DockAxis axis, bool before)
{
    if (!node)
        return node;
    // A target inside a tab group stands for the whole group: the new panel lands next to the
    // group and does not break it up.
    const bool isTarget = (node->asPanel() && node->asPanel()->panelId() == targetPanelId) ||
                          (node->asTabs() && node->asTabs()->panelIds().contains(targetPanelId));
    if (isTarget)
        return before ? splitOf(newNode, node, axis, 0.5) : splitOf(node, newNode, axis, 0.5);
    if (const SplitDockNode *split = node->asSplit()) {
        return rebuildTowards(*split, targetPanelId, [&](const DockNodePtr &side) {
            return wrapTargetWithSplit(side, targetPanelId, newNode, axis, before);
        });
    }
    return node;
}

// The added panel goes last and becomes the active tab. An existing group keeps its id; a lone
// target panel is replaced by a new group with a new id and the target as first tab.
DockNodePtr DockTreeEdits::insertIntoPanelTab(const DockNodePtr &node, const QString &targetPanelId,
                                              const QString &panelId)
{
    if (!node)
        return node;
    if (const TabDockNode *tabs = node->asTabs()) {
        if (!tabs->panelIds().contains(targetPanelId))
            return node;
        return std::make_shared<TabDockNode>(tabs->id(), tabs->panelIds() + QStringList{panelId}, panelId);
    }
    if (const PanelDockNode *panel = node->asPanel()) {
        if (panel->panelId() != targetPanelId)
            return node;
        return std::make_shared<TabDockNode>(createDockNodeId(), QStringList{targetPanelId, panelId}, panelId);
    }
    const SplitDockNode *split = node->asSplit();
    return rebuildTowards(*split, targetPanelId, [&](const DockNodePtr &side) {
        return insertIntoPanelTab(side, targetPanelId, panelId);
    });
}

// Searches both sides, as a group id does not tell where the group lies. The transform runs on the
// matching group and its result takes that group's place.
DockNodePtr DockTreeEdits::updateTab(const DockNodePtr &node, const QString &tabGroupId, const TabTransform &transform)
{
    if (!node)
        return node;
    if (const TabDockNode *tabs = node->asTabs())
        return tabs->id() == tabGroupId ? transform(*tabs) : node;
    if (const SplitDockNode *split = node->asSplit()) {
        DockNodePtr first = updateTab(split->first(), tabGroupId, transform);
        DockNodePtr second = updateTab(split->second(), tabGroupId, transform);
        // Equal pointers mean that neither side changed, so the old node is handed back and the
        // callers above see no change either.
        if (first == split->first() && second == split->second())
            return node;
        return std::make_shared<SplitDockNode>(split->id(), split->axis(), split->ratio(), std::move(first),
                                               std::move(second));
    }
    return node;
}

DockNodePtr DockTreeEdits::reorderTab(const DockNodePtr &node, const QString &tabGroupId, const QString &panelId,
                                      qsizetype index)
{
    return updateTab(node, tabGroupId, [&](const TabDockNode &tabs) -> DockNodePtr {
        QStringList ids = tabs.panelIds();
        // Removed before the insertion, so the index counts positions among the other tabs. Moving
        // A in A, B, C, D to index 2 gives B, C, A, D. An index of 4 is clamped to 3, the end of
        // the shortened list. The moved panel also becomes active.
        ids.removeAll(panelId);
        ids.insert(std::clamp<qsizetype>(index, 0, ids.size()), panelId);
        return std::make_shared<TabDockNode>(tabs.id(), ids, panelId);
    });
}

// Membership is not checked here, so the panel should already be one of the group's tabs.
DockNodePtr DockTreeEdits::selectTab(const DockNodePtr &node, const QString &tabGroupId, const QString &panelId)
{
    return updateTab(node, tabGroupId, [&](const TabDockNode &tabs) -> DockNodePtr {
        return std::make_shared<TabDockNode>(tabs.id(), tabs.panelIds(), panelId);
    });
}

// The ratio is passed on as given, with no bounds applied; DockSplitSizing::resizedRatio yields
// one within the limits. Once a split matches, the splits below it are not searched.
DockNodePtr DockTreeEdits::updateSplit(const DockNodePtr &node, const QString &splitId, double ratio)
{
    const SplitDockNode *split = node ? node->asSplit() : nullptr;
    if (!split)
        return node;
    if (split->id() == splitId)
        return std::make_shared<SplitDockNode>(split->id(), split->axis(), ratio, split->first(), split->second());
    DockNodePtr first = updateSplit(split->first(), splitId, ratio);
    DockNodePtr second = updateSplit(split->second(), splitId, ratio);
    if (first == split->first() && second == split->second())
        return node;
    return std::make_shared<SplitDockNode>(split->id(), split->axis(), split->ratio(), std::move(first),
                                           std::move(second));
}

// The result points into the tree and does not own the node, so it may be used only while
// something keeps that tree alive. Null means that no group has the id.
const TabDockNode *DockTreeEdits::findTabGroup(const DockNodePtr &node, const QString &tabGroupId)
{
    if (!node)
        return nullptr;
    if (const TabDockNode *tabs = node->asTabs())
        return tabs->id() == tabGroupId ? tabs : nullptr;
    if (const SplitDockNode *split = node->asSplit()) {
        if (const TabDockNode *found = findTabGroup(split->first(), tabGroupId))
            return found;
        return findTabGroup(split->second(), tabGroupId);
    }
    return nullptr;
}

// Looks at a split before its sides, first side first. As with findTabGroup, the pointer lives no
// longer than the tree.
const SplitDockNode *DockTreeEdits::findSplit(const DockNodePtr &node, const QString &splitId)
{
    const SplitDockNode *split = node ? node->asSplit() : nullptr;
    if (!split)
        return nullptr;
    if (split->id() == splitId)
        return split;
    if (const SplitDockNode *found = findSplit(split->first(), splitId))
        return found;
    return findSplit(split->second(), splitId);
}

// Returns null when every panel below the node is hidden. The result is meant beside the full
// tree, not in its place: hidden panels and the splits around them are absent from it.
DockNodePtr DockTreeEdits::visibleNode(const DockNodePtr &node, const QSet<QString> &hiddenPanelIds)
{
    if (!node || hiddenPanelIds.isEmpty())
        return node;
    if (const PanelDockNode *panel = node->asPanel())
        return hiddenPanelIds.contains(panel->panelId()) ? nullptr : node;
    if (const TabDockNode *tabs = node->asTabs()) {
        QStringList remaining;
        for (const QString &id : tabs->panelIds()) {
            if (!hiddenPanelIds.contains(id))
                remaining.append(id);
        }
        if (remaining.isEmpty())
            return nullptr;
        // One remaining tab is turned into a plain panel node, so the group's id cannot be found
        // in the reduced tree.
        if (remaining.size() == 1)
            return std::make_shared<PanelDockNode>(remaining.first());
        if (remaining.size() == tabs->panelIds().size())
            return node;
        // If B is active in A, B, C and gets hidden, A takes over, so the active tab is one that
        // is still shown.
        const QString active = remaining.contains(tabs->activePanelId()) ? tabs->activePanelId() : remaining.first();
        return std::make_shared<TabDockNode>(tabs->id(), remaining, active);
    }
    const SplitDockNode *split = node->asSplit();
    DockNodePtr first = visibleNode(split->first(), hiddenPanelIds);
    DockNodePtr second = visibleNode(split->second(), hiddenPanelIds);
    // A side left empty drops the split, and the other side takes its whole room. With both sides
    // empty this returns the second, which is null as well.
    if (!first)
        return second;
    if (!second)
        return first;
    if (first == split->first() && second == split->second())
        return node;
    return std::make_shared<SplitDockNode>(split->id(), split->axis(), split->ratio(), std::move(first),
                                           std::move(second));
}

} // namespace tavrin
