/*
 * Walks the default tree from the top, puts the saved tree in place of the highest subtree that
 * fits it, and keeps only the introduced panels of the rest. A split that loses one side collapses
 * to the other. If no subtree fits, the outcome of the walk is dropped for the saved tree.
 */
#include "app/modules/home/workbench/persistence/introduced_panel_merge.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"

namespace tavrin {

namespace {

// Joins the merged sides of a split: one side alone when the other is gone.
DockNodePtr joinSides(const SplitDockNode &split, DockNodePtr first, DockNodePtr second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return std::make_shared<SplitDockNode>(split.id(), split.axis(), split.ratio(), std::move(first),
                                           std::move(second));
}

// Holds references to the caller's tree and sets, and a flag that is never reset, so an object
// serves one walk and must not outlive its arguments.
class Merge {
public:
    Merge(const DockNodePtr &savedTree, const QSet<QString> &savedIds, const QSet<QString> &introducedIds)
        : savedTree_(savedTree), savedIds_(savedIds), introducedIds_(introducedIds)
    {
    }

    DockNodePtr merge(const DockNodePtr &node)
    {
        if (!node)
            return nullptr;
        // Tested before going down, so the highest fitting subtree wins. For a default of ((a, b),
        // new) with a and b saved, the root fails because it holds new, the left side becomes the
        // saved tree and new stays on the right.
        if (holdsSavedOnly(node)) {
            placed_ = true;
            return savedTree_;
        }
        if (const SplitDockNode *split = node->asSplit())
            return joinSides(*split, merge(split->first()), merge(split->second()));
        return keepIntroduced(node);
    }

    // Whether some subtree of the default tree took the saved tree.
    bool placedSavedTree() const noexcept { return placed_; }

private:
    bool holdsSavedOnly(const DockNodePtr &node) const
    {
        const QStringList ids = DockLayoutEngine::panelIds(node);
        const QSet<QString> inNode(ids.begin(), ids.end());
        if (inNode.intersects(introducedIds_))
            return false;
        // Panels that are neither saved nor introduced do not rule a subtree out; they go when the
        // saved tree replaces it.
        return inNode.contains(savedIds_);
    }

    DockNodePtr keepIntroduced(const DockNodePtr &node) const
    {
        if (!node)
            return nullptr;
        if (const PanelDockNode *leaf = node->asPanel())
            return introducedIds_.contains(leaf->panelId()) ? node : nullptr;
        if (const TabDockNode *tabs = node->asTabs()) {
            QStringList kept;
            for (const QString &id : tabs->panelIds()) {
                if (introducedIds_.contains(id))
                    kept.append(id);
            }
            if (kept.isEmpty())
                return nullptr;
            // A single panel left needs no tab node, so it becomes a plain leaf and the tabs' id
            // is dropped.
            if (kept.size() == 1)
                return std::make_shared<PanelDockNode>(kept.first());
            // The active tab may be among the dropped ones; the first kept panel then takes over,
            // so the active id is always one of the kept.
            QString active = kept.contains(tabs->activePanelId()) ? tabs->activePanelId() : kept.first();
            return std::make_shared<TabDockNode>(tabs->id(), std::move(kept), std::move(active));
        }
        const SplitDockNode &split = *node->asSplit();
        return joinSides(split, keepIntroduced(split.first()), keepIntroduced(split.second()));
    }

    const DockNodePtr &savedTree_;
    const QSet<QString> &savedIds_;
    const QSet<QString> &introducedIds_;
    bool placed_ = false;
};

} // namespace

DockNodePtr IntroducedPanelMerge::merge(const DockNodePtr &defaultTree, const DockNodePtr &savedTree,
                                        const QSet<QString> &savedIds, const QSet<QString> &introducedIds)
{
    Merge merge(savedTree, savedIds, introducedIds);
    DockNodePtr merged = merge.merge(defaultTree);
    // Without a place for the saved tree the merged tree would hold only the
    // introduced panels: the user's layout wins and they stay out of it.
    return merge.placedSavedTree() ? merged : savedTree;
}

} // namespace tavrin
