/*
 * Turns a table of compact text trees into dock nodes and hands one out when a workspace's panels
 * match it exactly. The first layoutFor call parses the whole table into a hash, and later calls
 * only look up and compare. A recursive reader builds each tree, numbering its splits on the way.
 * Callers share the resulting nodes.
 */
#include "app/modules/home/workbench/workspace/full_desktop_default_layouts.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"

#include <QHash>
#include <QSet>

namespace tavrin {

namespace {

// Each tree is written with H for a horizontal and V for a vertical split,
// followed by the split's ratio and its two sides in parentheses; a bare id
// is a panel leaf. Ratios are the shortest decimals of their doubles.
struct BuiltInTree {
    const char *workspaceId;
    const char *notation;
};

// The panel ids of an entry must be the full set its workspace passes to layoutFor. If a workspace
// gains or loses a panel and its tree here is not changed too, the lookup yields no default
// layout.
constexpr BuiltInTree builtInTrees[] = {
    {"tavrin-desk.trade",
     "V 0.67 (H 0.14 (market, H 0.626 (chart, H 0.39 (V 0.65 (book, trades), order))), "
     "H 0.712 (H 0.712 (positions, risk), news))"},
    {"tavrin-desk.market.v2",
     "H 0.13 (market.list, H 0.75 (V 0.55 (market.table, H 0.72 (market.chart, market.depth)), "
     "V 0.43 (market.indices, market.sectors)))"},
    {"tavrin-desk.assets.v5",
     "V 0.13 (H 0.74 (assets.summary, assets.actions), V 0.4493624615771723 (H 0.71 (V 0.64 (H 0.59 "
     "(assets.trend, assets.distribution), H 0.52 (assets.funds, assets.accounts)), assets.cash), "
     "H 0.65 (assets.positions, assets.performance)))"},
    {"tavrin-desk.assets.all-positions.v1",
     "V 0.19968126467136152 (H 0.32 (assets.all-positions.pnl, assets.all-positions.account), "
     "H 0.18 (assets.all-positions.markets, assets.all-positions.list))"},
    {"tavrin-desk.notifications",
     "H 0.16 (notifications.categories, H 0.59 (notifications.inbox, notifications.detail))"},
    {"tavrin-desk.quant-workbench.v3",
     "H 0.14530291763733585 (V 0.66 (H 0.485201869155408 (navigation, strategies), localRuntime), "
     "V 0.4080822150180943 (H 0.65 (H 0.57 (editor, parameters), backtest), V 0.5951474431288936 "
     "(H 0.35 (surface, H 0.3904424883180585 (rank, compare)), logs)))"},
    {"tavrin-desk.quant-strategy-authoring.v1",
     "H 0.20341608689263324 (V 0.66 (H 0.4961313180417656 (navigation, strategies), localRuntime), "
     "strategyProject)"},
    {"tavrin-desk.quant-strategy-templates.v1", "H 0.125 (navigation, templates)"},
    {"tavrin-desk.quant-model-marketplace.v1", "H 0.125 (navigation, modelMarketplace)"},
    {"tavrin-desk.quant-replay.v1",
     "H 0.13 (V 0.7049211774553561 (navigation, localRuntime), V 0.3 (H 0.31011560775076946 "
     "(replayControls, H 0.503788040845145 (replayTimeline, replayPositions)), V 0.7408529488955591 "
     "(H 0.78 (replayChart, replayParameters), H 0.6171946144207036 (replayTrades, replayEvents))))"},
    {"tavrin-desk.quant-run-monitor.v3",
     "H 0.1379489479549031 (V 0.66 (monitorNavigation, localRuntime), V 0.10268378063010501 (monitorHeader, "
     "V 0.14154910554727013 (monitorKpis, V 0.5965817571672679 (H 0.327977 (monitorChart, "
     "H 0.330496 (execution, H 0.521459 (equity, risk))), H 0.57 (positions, monitorLogs)))))"},
    {"tavrin-desk.quant-data-management.v1", "H 0.13 (V 0.66 (navigation, localRuntime), datasets)"},
    {"tavrin-desk.quant-environment-settings.v1", "H 0.125 (navigation, H 0.55 (environmentSettings, editor))"},
    {"tavrin-desk.community.v1", "community-main"},
};

// Reads the notation above; the split ids are numbered as they are met.
class NotationReader {
public:
    // One reader serves one tree: position and split count start at zero here and are not reset by
    // read.
    NotationReader(const char *notation, QString idPrefix)
        : text_(QString::fromLatin1(notation)), idPrefix_(std::move(idPrefix))
    {
    }

    DockNodePtr read()
    {
        DockNodePtr tree = node();
        // The text must be used up by the one tree. Trailing spaces would trip this check too,
        // since nothing skips them after the last parenthesis. Q_ASSERT is active in debug builds
        // only.
        Q_ASSERT(position_ == text_.size());
        return tree;
    }

private:
    // Recursive descent: one call consumes one leaf or one whole split with both sides, and leaves
    // the position just behind it.
    DockNodePtr node()
    {
        const QString head = word();
        // A word other than the two split letters is taken as a panel id, so a panel named exactly
        // "H" or "V" cannot be written in this notation.
        if (head != QLatin1String("H") && head != QLatin1String("V"))
            return std::make_shared<PanelDockNode>(head);
        const DockAxis axis = head == QLatin1String("H") ? DockAxis::horizontal : DockAxis::vertical;
        bool ok = false;
        const double ratio = word().toDouble(&ok);
        Q_ASSERT(ok);
        // The number is taken before the sides are read, which puts a split ahead of those inside
        // it. In "H 0.125 (navigation, H 0.55 (environmentSettings, editor))" the outer split gets
        // 1 and the inner one 2. Moving this line below the recursive calls would change the ids.
        QString id = idPrefix_ + QString::number(++splitCount_);
        expect(QLatin1Char('('));
        DockNodePtr first = node();
        expect(QLatin1Char(','));
        DockNodePtr second = node();
        expect(QLatin1Char(')'));
        return std::make_shared<SplitDockNode>(std::move(id), axis, ratio, std::move(first), std::move(second));
    }

    void skipSpaces()
    {
        while (position_ < text_.size() && text_.at(position_) == QLatin1Char(' '))
            ++position_;
    }

    QString word()
    {
        skipSpaces();
        const qsizetype start = position_;
        // Dots and hyphens do not end a word, so "assets.all-positions.pnl" is read as one id. At
        // a delimiter or the end of the text the result is empty and the position stays.
        while (position_ < text_.size() && !QStringLiteral(" (),").contains(text_.at(position_)))
            ++position_;
        return text_.mid(start, position_ - start);
    }

    void expect(QChar symbol)
    {
        skipSpaces();
        Q_ASSERT(position_ < text_.size() && text_.at(position_) == symbol);
        Q_UNUSED(symbol);
        ++position_;
    }

    QString text_;
    QString idPrefix_;
    qsizetype position_ = 0;
    int splitCount_ = 0;
};

QHash<QString, DockNodePtr> readBuiltInTrees()
{
    const QString prefix = QStringLiteral("tavrin-desk.");
    QHash<QString, DockNodePtr> trees;
    for (const BuiltInTree &entry : builtInTrees) {
        const QString workspaceId = QString::fromLatin1(entry.workspaceId);
        // For "tavrin-desk.trade" this leaves "trade", so the root split of that tree becomes
        // "default-trade-1".
        QString shortId = workspaceId.startsWith(prefix) ? workspaceId.mid(prefix.size()) : workspaceId;
        NotationReader reader(entry.notation, QStringLiteral("default-") + shortId + QLatin1Char('-'));
        trees.insert(workspaceId, reader.read());
    }
    return trees;
}

} // namespace

DockNodePtr FullDesktopDefaultLayouts::layoutFor(const QString &workspaceId, const QStringList &instanceIds)
{
    // Filled once, on the first call; C++ guards this initialisation against concurrent first
    // calls.
    static const QHash<QString, DockNodePtr> trees = readBuiltInTrees();
    DockNodePtr tree = trees.value(workspaceId);
    if (!tree)
        return nullptr;
    const QStringList shown = DockLayoutEngine::panelIds(tree);
    const QSet<QString> shownSet(shown.begin(), shown.end());
    const QSet<QString> given(instanceIds.begin(), instanceIds.end());
    // Compared as sets, so order and repeats in the given ids do not matter, but one id too few or
    // too many rejects the tree.
    return shownSet == given ? tree : nullptr;
}

} // namespace tavrin
