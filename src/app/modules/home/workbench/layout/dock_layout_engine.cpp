/*
 * Walks dock trees recursively by node kind to list, search, check, repair and prune them.
 * Validator and Normalizer carry the sets of panels and node ids met so far, so one instance
 * serves one walk over one tree. removeFrom works without such state: it passes the path down and
 * the restore point back up. Existing nodes are not altered; a changed part is built anew together
 * with the splits above it, and untouched subtrees are shared by pointer. A null tree stands for
 * an empty layout and is accepted by the public operations.
 */
#include "app/modules/home/workbench/layout/dock_layout_engine.h"

#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

template <typename List>
std::optional<QString> firstOrNull(const List &list)
{
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

bool nodeContains(const DockNode &node, const QString &panelId)
{
    switch (node.kind()) {
    case DockNode::Kind::panel:
        return node.asPanel()->panelId() == panelId;
    case DockNode::Kind::tabs:
        return node.asTabs()->panelIds().contains(panelId);
    case DockNode::Kind::split: {
        // The sides may be null here, since the search also runs on trees that were not validated.
        const SplitDockNode &split = *node.asSplit();
        return (split.first() && nodeContains(*split.first(), panelId))
            || (split.second() && nodeContains(*split.second(), panelId));
    }
    }
    return false;
}

// Empty once surrounding white space is removed.
bool isBlank(const QString &text)
{
    // all_of holds for an empty range, so an empty text counts as blank too.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool hasRepeats(const QStringList &ids)
{
    // Starts at 1 because lastIndexOf takes a start of -1 as the last element, so position 0 could
    // find itself. In a, b, a the repeat is found at i = 2.
    for (qsizetype i = 1; i < ids.size(); ++i) {
        if (ids.lastIndexOf(ids.at(i), i - 1) >= 0)
            return true;
    }
    return false;
}

// Each check returns the message of the first broken rule, or none when the subtree passes. The
// sets grow over the whole walk, so a panel or node id repeated in distant branches is caught as
// well. The known ids are held by reference and must outlive the validator.
class Validator {
public:
    explicit Validator(const QSet<QString> &known) : known_(known)
    {
        panels_.reserve(known.size());
        nodes_.reserve(known.size());
    }

    std::optional<QString> check(const DockNode &node)
    {
        switch (node.kind()) {
        case DockNode::Kind::panel:
            return checkLeaf(node.asPanel()->panelId());
        case DockNode::Kind::tabs:
            return checkTabs(*node.asTabs());
        case DockNode::Kind::split:
            return checkSplit(*node.asSplit());
        }
        return std::nullopt;
    }

private:
    std::optional<QString> checkLeaf(const QString &panelId)
    {
        // Blank is tested before unknown, so that an empty id gets its own message instead of one
        // that ends in nothing.
        if (isBlank(panelId))
            return QStringLiteral("Panel instance ID must not be empty.");
        if (!known_.contains(panelId))
            return QStringLiteral("Unknown panel instance: ") + panelId;
        if (panels_.contains(panelId))
            return QStringLiteral("Duplicate panel instance: ") + panelId;
        panels_.insert(panelId);
        return std::nullopt;
    }

    std::optional<QString> claimNodeId(const QString &id)
    {
        // Tab groups and splits share one set of ids, so a group may not reuse the id of a split.
        // Plain panels claim none.
        if (nodes_.contains(id))
            return QStringLiteral("Duplicate layout node ID: ") + id;
        nodes_.insert(id);
        return std::nullopt;
    }

    std::optional<QString> checkTabs(const TabDockNode &tabs)
    {
        if (auto failure = claimNodeId(tabs.id()))
            return failure;
        const QStringList &ids = tabs.panelIds();
        // This looks inside the group only and runs before checkLeaf, so a group of a, a fails
        // with the tab group message and not with the one for duplicate panels.
        if (ids.size() < 2 || hasRepeats(ids))
            return QStringLiteral("Tab groups must contain unique panel instances.");
        if (!ids.contains(tabs.activePanelId()))
            return QStringLiteral("Active tab must belong to its tab group.");
        for (const QString &id : ids) {
            if (auto failure = checkLeaf(id))
                return failure;
        }
        return std::nullopt;
    }

    std::optional<QString> checkSplit(const SplitDockNode &split)
    {
        if (auto failure = claimNodeId(split.id()))
            return failure;
        if (!isRatioInRange(split.axis(), split.ratio()))
            return QStringLiteral("Split ratio is outside the supported range.");
        for (const DockNodePtr &side : {split.first(), split.second()}) {
            // A split always has two sides; a missing one breaks the tree.
            if (!side)
                return QStringLiteral("Split must have two sides.");
            if (auto failure = check(*side))
                return failure;
        }
        return std::nullopt;
    }

    const QSet<QString> &known_;
    QSet<QString> panels_;
    QSet<QString> nodes_;
};

// Repairs from the bottom up. A node that needs no change comes back as the same pointer, which is
// how the split above sees that its side is intact; null means that nothing of the subtree is
// left. The first place of a panel in layout order wins: in a split of panel a and tabs a, b, the
// group loses its a and shrinks to panel b, and the split keeps a and b.
class Normalizer {
public:
    explicit Normalizer(const QSet<QString> &allowed) : allowed_(allowed)
    {
        placed_.reserve(allowed.size());
        givenIds_.reserve(allowed.size());
    }

    DockNodePtr normalize(const DockNodePtr &node)
    {
        if (!node)
            return nullptr;
        switch (node->kind()) {
        case DockNode::Kind::panel:
            return place(node->asPanel()->panelId()) ? node : nullptr;
        case DockNode::Kind::tabs:
            return normalizeTabs(node, *node->asTabs());
        case DockNode::Kind::split:
            return normalizeSplit(node, *node->asSplit());
        }
        return nullptr;
    }

private:
    bool place(const QString &panelId)
    {
        // A true result also uses the panel up, so this may be called only once for each leaf met.
        if (!allowed_.contains(panelId) || placed_.contains(panelId))
            return false;
        placed_.insert(panelId);
        return true;
    }

    QString stableId(const QString &id)
    {
        // The first node to come with an id keeps it. The counter runs on across all ids: s, s, t,
        // t become s, s-recovered-0, t, t-recovered-1. A candidate that is already taken is
        // skipped.
        if (!givenIds_.contains(id)) {
            givenIds_.insert(id);
            return id;
        }
        for (;;) {
            QString candidate = id + QStringLiteral("-recovered-") + QString::number(recoveryCounter_++);
            if (!givenIds_.contains(candidate)) {
                givenIds_.insert(candidate);
                return candidate;
            }
        }
    }

    DockNodePtr normalizeTabs(const DockNodePtr &node, const TabDockNode &tabs)
    {
        QStringList kept;
        kept.reserve(tabs.panelIds().size());
        for (const QString &id : tabs.panelIds()) {
            if (place(id))
                kept.append(id);
        }
        if (kept.isEmpty())
            return nullptr;
        // A group needs two panels, so a single one becomes a plain leaf. The group's id is not
        // claimed then and stays free for another node.
        if (kept.size() == 1)
            return std::make_shared<PanelDockNode>(kept.first());
        QString id = stableId(tabs.id());
        QString active = kept.contains(tabs.activePanelId()) ? tabs.activePanelId() : kept.first();
        // kept follows the original order and can only be shorter, so equal sizes mean that no tab
        // was dropped.
        if (id == tabs.id() && kept.size() == tabs.panelIds().size() && active == tabs.activePanelId())
            return node;
        return std::make_shared<TabDockNode>(std::move(id), std::move(kept), std::move(active));
    }

    DockNodePtr normalizeSplit(const DockNodePtr &node, const SplitDockNode &split)
    {
        DockNodePtr first = normalize(split.first());
        DockNodePtr second = normalize(split.second());
        // A split with one side left gives way to that side. When both are gone, second is null as
        // well, so the result is null.
        if (!first)
            return second;
        if (!second)
            return first;
        // Taken after both sides, so that the nodes below claim their ids first.
        QString id = stableId(split.id());
        // A non-finite ratio becomes an even split, as clampRatio would let a NaN through. A
        // horizontal 0.05 is raised to 0.08.
        const double ratio = std::isfinite(split.ratio()) ? clampRatio(split.axis(), split.ratio()) : 0.5;
        if (id == split.id() && ratio == split.ratio() && first == split.first() && second == split.second())
            return node;
        return std::make_shared<SplitDockNode>(std::move(id), split.axis(), ratio, std::move(first), std::move(second));
    }

    const QSet<QString> &allowed_;
    QSet<QString> placed_;
    QSet<QString> givenIds_;
    int recoveryCounter_ = 0;
};

QStringList appendedPath(const QStringList &path, const QString &splitId, QLatin1String side)
{
    // The copy leaves the caller's path as it was for the other side. Going into the first side of
    // split s1 adds "s1:first", so the entries run from the root downwards.
    QStringList next = path;
    next.append(splitId + side);
    return next;
}

DockRemoval removeFrom(const DockNodePtr &node, const QString &panelId, const QStringList &path);

DockRemoval removeFromTabs(const TabDockNode &tabs, const QString &panelId, const QStringList &path)
{
    // The panel must be in the group, which removeFrom has checked; otherwise the index would be
    // -1.
    const qsizetype index = tabs.panelIds().indexOf(panelId);
    QStringList remaining = tabs.panelIds();
    remaining.removeAt(index);
    const qsizetype count = remaining.size();

    DockRestorePoint point;
    // The tab that followed the removed one now stands at its index, and the minimum falls back to
    // the last tab. From a, b, c, taking out b anchors to c (index 1), and taking out c anchors to
    // b (the smaller of 2 and 1). A group of one leaves no anchor.
    if (count > 0)
        point.anchorPanelId = remaining.at(std::min(index, count - 1));
    point.axis = DockAxis::horizontal;
    point.ratio = 0.5;
    point.beforeAnchor = index == 0;
    if (!path.isEmpty()) {
        // The last entry names the nearest split above: "s1:first" gives s1. A group at the root
        // has no path and sets no parent.
        const QString &last = path.last();
        const qsizetype colon = last.indexOf(QLatin1Char(':'));
        point.parentSplitId = colon < 0 ? last : last.left(colon);
    }
    point.layoutPath = path;
    point.adjacentPanelIds = remaining;
    point.tabGroupId = tabs.id();
    point.tabIndex = index;
    // This is the active tab from before the removal, so it can be the removed panel itself.
    point.activeTabId = tabs.activePanelId();

    DockNodePtr tree;
    // With no tab left the tree stays null, which makes the split above collapse.
    if (count == 1) {
        tree = std::make_shared<PanelDockNode>(remaining.first());
    } else if (count > 1) {
        QString active = panelId == tabs.activePanelId() ? remaining.first() : tabs.activePanelId();
        tree = std::make_shared<TabDockNode>(tabs.id(), std::move(remaining), std::move(active));
    }
    return {std::move(tree), true, std::move(point)};
}

// The place a panel leaves when a whole side of a split goes with it.
DockRestorePoint splitSidePoint(const SplitDockNode &split, const DockNodePtr &stayed, bool wasFirst,
                                const QStringList &path)
{
    // The anchor is the first panel of the side that stays, in layout order; there is none if that
    // side is empty.
    const QStringList neighbours = DockLayoutEngine::panelIds(stayed);
    DockRestorePoint point;
    point.anchorPanelId = firstOrNull(neighbours);
    point.axis = split.axis();
    // Stores the share of the side that leaves. At a ratio of 0.3, a leaving first side records
    // 0.3 and a leaving second side 0.7.
    point.ratio = wasFirst ? split.ratio() : 1 - split.ratio();
    point.beforeAnchor = wasFirst;
    point.parentSplitId = split.id();
    point.layoutPath = path;
    point.adjacentPanelIds = neighbours;
    return point;
}

DockRemoval removeFromSplit(const SplitDockNode &split, const QString &panelId, const QStringList &path)
{
    const QStringList firstPath = appendedPath(path, split.id(), QLatin1String(":first"));
    DockRemoval first = removeFrom(split.first(), panelId, firstPath);
    // The side is gone, so the other one takes the place of the whole split. removed is needed in
    // the test because a side that was null from the start also has no tree.
    if (first.removed && !first.tree) {
        // A plain panel comes back without a restore point and gets it here, where its neighbours
        // are known. An emptied tab group brings its own, which is kept.
        if (!first.restorePoint)
            first.restorePoint = splitSidePoint(split, split.second(), true, firstPath);
        return {split.second(), true, std::move(first.restorePoint)};
    }
    const QStringList secondPath = appendedPath(path, split.id(), QLatin1String(":second"));
    DockRemoval second = removeFrom(split.second(), panelId, secondPath);
    if (second.removed && !second.tree) {
        if (!second.restorePoint)
            second.restorePoint = splitSidePoint(split, split.first(), false, secondPath);
        return {split.first(), true, std::move(second.restorePoint)};
    }
    // Neither side collapsed, so the split keeps its id, axis and ratio. A side without the panel
    // is the same pointer as before.
    auto tree = std::make_shared<SplitDockNode>(split.id(), split.axis(), split.ratio(), std::move(first.tree),
                                                std::move(second.tree));
    return {std::move(tree), first.removed || second.removed,
            first.restorePoint ? std::move(first.restorePoint) : std::move(second.restorePoint)};
}

DockRemoval removeFrom(const DockNodePtr &node, const QString &panelId, const QStringList &path)
{
    // Searching first hands a subtree without the panel back untouched; otherwise removeFromSplit
    // would rebuild splits in which nothing changed.
    if (!node || !nodeContains(*node, panelId))
        return {node, false, std::nullopt};
    switch (node->kind()) {
    case DockNode::Kind::panel:
        // A leaf cannot see its neighbours, so it gives no restore point and leaves that to the
        // split above. When the panel is the whole tree, the final result has none either.
        return {nullptr, true, std::nullopt};
    case DockNode::Kind::tabs:
        return removeFromTabs(*node->asTabs(), panelId, path);
    case DockNode::Kind::split:
        return removeFromSplit(*node->asSplit(), panelId, path);
    }
    return {node, false, std::nullopt};
}

} // namespace

void DockLayoutEngine::appendPanelIds(const DockNode &node, QStringList &out)
{
    switch (node.kind()) {
    case DockNode::Kind::panel:
        out.append(node.asPanel()->panelId());
        return;
    case DockNode::Kind::tabs:
        out.append(node.asTabs()->panelIds());
        return;
    case DockNode::Kind::split:
        // Missing sides are skipped, so an invalid tree can be listed too.
        if (const DockNodePtr &first = node.asSplit()->first())
            appendPanelIds(*first, out);
        if (const DockNodePtr &second = node.asSplit()->second())
            appendPanelIds(*second, out);
        return;
    }
}

QStringList DockLayoutEngine::panelIds(const DockNodePtr &tree)
{
    QStringList ids;
    if (tree)
        appendPanelIds(*tree, ids);
    return ids;
}

bool DockLayoutEngine::contains(const DockNodePtr &tree, const QString &panelId)
{
    return tree && nodeContains(*tree, panelId);
}

DockValidation DockLayoutEngine::validate(const DockNodePtr &tree, const QSet<QString> &knownPanelIds)
{
    if (!tree)
        return DockValidation::success();
    Validator validator(knownPanelIds);
    if (auto failure = validator.check(*tree))
        return DockValidation::failure(std::move(*failure));
    return DockValidation::success();
}

DockNodePtr DockLayoutEngine::normalize(const DockNodePtr &tree, const QSet<QString> &allowedPanelIds)
{
    // The result is null when no allowed panel is left in the tree.
    Normalizer normalizer(allowedPanelIds);
    return normalizer.normalize(tree);
}

DockRemoval DockLayoutEngine::removePanel(const DockNodePtr &tree, const QString &panelId)
{
    // The path starts empty because no split stands above the root.
    return removeFrom(tree, panelId, {});
}

} // namespace tavrin
