/*
 * Puts a panel back into a dock tree, as near to its remembered place as the current tree allows.
 * restoreOrInsert tries the tab group or the former neighbours, then the anchor panel, and last a
 * fixed default place. The first three share one search that rebuilds only the path to the changed
 * node, so untouched subtrees are shared with the old tree. A null result from a step means its
 * place was not found and the next one is tried.
 */
#include "app/modules/home/workbench/workspace/panel_reinsertion.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"

#include <QSet>

#include <algorithm>

namespace tavrin {

namespace {

// Replaces the first node (depth-first: the node, then its first side, then
// its second side; only splits are descended into) for which `here` gives
// a replacement. The splits on the way down are rebuilt around the changed
// side; a replacement that is the node itself leaves the tree as it was.
template <typename Here>
DockNodePtr replaceFirst(const DockNodePtr &node, const Here &here)
{
    if (!node)
        return nullptr;
    // The node is tested before its sides, so the outermost match wins.
    if (DockNodePtr replacement = here(node))
        return replacement;
    const SplitDockNode *split = node->asSplit();
    if (!split)
        return nullptr;
    if (DockNodePtr first = replaceFirst(split->first(), here)) {
        // Same pointer means nothing changed below, so this split is returned as it is and no new
        // nodes are made on the way up.
        if (first == split->first())
            return node;
        return std::make_shared<SplitDockNode>(split->id(), split->axis(), split->ratio(), std::move(first),
                                               split->second());
    }
    if (DockNodePtr second = replaceFirst(split->second(), here)) {
        if (second == split->second())
            return node;
        return std::make_shared<SplitDockNode>(split->id(), split->axis(), split->ratio(), split->first(),
                                               std::move(second));
    }
    return nullptr;
}

// How many panel entries the subtree lists (without building the list).
qsizetype panelCount(const DockNode &node)
{
    if (const TabDockNode *tabs = node.asTabs())
        return tabs->panelIds().size();
    if (const SplitDockNode *split = node.asSplit())
        return (split->first() ? panelCount(*split->first()) : 0) + (split->second() ? panelCount(*split->second()) : 0);
    return 1;
}

// A new split around `node` that gives the panel the share it had, on the
// side it stood.
DockNodePtr splitBeside(const DockNodePtr &node, const QString &panelId, const DockRestorePoint &point)
{
    // The split's ratio is the share of its first side, while the point holds the panel's own
    // share. A share of 0.25 gives 0.25 with the panel first and 1 - 0.25 = 0.75 with it second,
    // before clamping.
    const double ratio = clampRatio(point.axis, point.beforeAnchor ? point.ratio : 1 - point.ratio);
    auto leaf = std::make_shared<PanelDockNode>(panelId);
    if (point.beforeAnchor)
        return std::make_shared<SplitDockNode>(createDockNodeId(), point.axis, ratio, std::move(leaf), node);
    return std::make_shared<SplitDockNode>(createDockNodeId(), point.axis, ratio, node, std::move(leaf));
}

} // namespace

DockNodePtr PanelReinsertion::restoreOrInsert(const DockNodePtr &tree, const QString &panelId,
                                              const std::optional<DockRestorePoint> &restorePoint)
{
    if (restorePoint) {
        const DockRestorePoint &point = *restorePoint;
        // A remembered tab group rules out the neighbour search even when that group no longer
        // exists; the anchor is tried next.
        if (point.tabGroupId) {
            if (DockNodePtr placed = insertIntoTabGroup(tree, *point.tabGroupId, panelId))
                return placed;
        } else if (!point.adjacentPanelIds.isEmpty()) {
            if (DockNodePtr placed = restoreBesideBranch(tree, panelId, point))
                return placed;
        }
        if (point.anchorPanelId && DockLayoutEngine::contains(tree, *point.anchorPanelId)) {
            if (DockNodePtr placed = insertBesideAnchor(tree, *point.anchorPanelId, panelId, point))
                return placed;
        }
    }
    return defaultInsert(tree, panelId);
}

DockNodePtr PanelReinsertion::insertIntoTabGroup(const DockNodePtr &node, const QString &tabGroupId,
                                                 const QString &panelId)
{
    return replaceFirst(node, [&](const DockNodePtr &candidate) -> DockNodePtr {
        const TabDockNode *tabs = candidate->asTabs();
        if (!tabs || tabs->id() != tabGroupId)
            return nullptr;
        // Returning the candidate, not null, counts as placed. Null would send restoreOrInsert on
        // to the later steps, which could add the panel a second time.
        if (tabs->panelIds().contains(panelId))
            return candidate;
        QStringList ids = tabs->panelIds();
        ids.append(panelId);
        // The group keeps its id, so later lookups still find it; the panel goes last and becomes
        // the active tab.
        return std::make_shared<TabDockNode>(tabs->id(), std::move(ids), panelId);
    });
}

DockNodePtr PanelReinsertion::restoreBesideBranch(const DockNodePtr &node, const QString &panelId,
                                                  const DockRestorePoint &restorePoint)
{
    const QSet<QString> neighbours(restorePoint.adjacentPanelIds.begin(), restorePoint.adjacentPanelIds.end());
    return replaceFirst(node, [&](const DockNodePtr &candidate) -> DockNodePtr {
        // A cheap test first: the id list is built only for subtrees of the right size. With
        // distinct panel ids, equal counts plus the membership test below mean equal sets. For the
        // neighbours chart and book, a split of just those two matches, while a parent that also
        // holds order counts 3 and is passed over.
        if (panelCount(*candidate) != neighbours.size())
            return nullptr;
        const QStringList ids = DockLayoutEngine::panelIds(candidate);
        for (const QString &id : ids) {
            if (!neighbours.contains(id))
                return nullptr;
        }
        return splitBeside(candidate, panelId, restorePoint);
    });
}

DockNodePtr PanelReinsertion::insertBesideAnchor(const DockNodePtr &node, const QString &anchorPanelId,
                                                 const QString &panelId, const DockRestorePoint &restorePoint)
{
    return replaceFirst(node, [&](const DockNodePtr &candidate) -> DockNodePtr {
        if (const PanelDockNode *leaf = candidate->asPanel()) {
            if (leaf->panelId() != anchorPanelId)
                return nullptr;
            // An anchor standing alone gets a split beside it, even if the two once shared a tab
            // group.
            return splitBeside(candidate, panelId, restorePoint);
        }
        const TabDockNode *tabs = candidate->asTabs();
        if (!tabs || !tabs->panelIds().contains(anchorPanelId))
            return nullptr;
        QStringList ids = tabs->panelIds();
        const qint64 count = ids.size();
        // No remembered index means the end. In a group of three, 5 becomes 3 and -1 becomes 0, so
        // the insert stays within the list.
        const qint64 index = std::clamp<qint64>(restorePoint.tabIndex.value_or(count), 0, count);
        ids.insert(qsizetype(index), panelId);
        // The panel comes to the front only if it was the remembered active tab; otherwise the
        // group's current tab stays active.
        const QString &active = restorePoint.activeTabId == panelId ? panelId : tabs->activePanelId();
        // The group takes back the remembered id when there is one, so other restore points naming
        // that id can find it again.
        return std::make_shared<TabDockNode>(restorePoint.tabGroupId.value_or(tabs->id()), std::move(ids), active);
    });
}

DockNodePtr PanelReinsertion::defaultInsert(const DockNodePtr &tree, const QString &panelId)
{
    auto leaf = std::make_shared<PanelDockNode>(panelId);
    // With no tree the panel becomes the whole layout.
    if (!tree)
        return leaf;
    // Wide, short panels go below everything; the rest get a column on the right.
    const bool below = panelId == QLatin1String("positions") || panelId == QLatin1String("risk")
        || panelId == QLatin1String("news");
    // The existing tree keeps 0.68 of the height and the panel gets the remaining 0.32.
    if (below)
        return std::make_shared<SplitDockNode>(createDockNodeId(), DockAxis::vertical, 0.68, tree, std::move(leaf));
    // Here the tree keeps 0.78 of the width, leaving 0.22 for the panel.
    return std::make_shared<SplitDockNode>(createDockNodeId(), DockAxis::horizontal, 0.78, tree, std::move(leaf));
}

} // namespace tavrin
