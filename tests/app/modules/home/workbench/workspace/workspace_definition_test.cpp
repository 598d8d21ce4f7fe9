/*
 * Checks the values a workspace is built from, without running a controller. A definition chooses
 * between a built-in tree and the caller's own by workspace id and panel set, and the table of
 * built-in trees is then checked for shape, ids and leaves. The remaining tests cover the state
 * types: what a copy keeps or clears, that a state does not follow later changes to its inputs,
 * and how repeated ids and lifecycle names are read. The trade tree text is shared by the first
 * two tests, so both routes to that tree must give the same result.
 */
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/workbench_test_trees.h"
#include "app/modules/home/workbench/workspace/full_desktop_default_layouts.h"
#include "app/modules/home/workbench/workspace/workspace_definition.h"
#include "app/modules/home/workbench/workspace/workspace_state.h"
#include "app/modules/home/workbench/workspace/workspace_test_definitions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::describe;

// The same content type and an empty configuration for each id: the choice of a tree is tested by
// ids alone.
QList<PanelInstanceDefinition> instances(const QStringList &ids)
{
    QList<PanelInstanceDefinition> panels;
    for (const QString &id : ids)
        panels.append({id, QStringLiteral("type"), JsonObject()});
    return panels;
}

// The text must match describe() to the character, including the space after each comma. Ids count
// depth first: 1 is the root, 2 to 5 lie in its first side, 6 and 7 in its second. A split
// inserted early would therefore renumber those that follow it.
const char *const tradeTree =
    "default-trade-1:V0.67(default-trade-2:H0.14(market, default-trade-3:H0.626(chart, "
    "default-trade-4:H0.39(default-trade-5:V0.65(book, trades), order))), "
    "default-trade-6:H0.712(default-trade-7:H0.712(positions, risk), news))";

TEST(WorkspaceDefinition, TradeGetsTheBuiltInTreeOnlyForItsExactPanels)
{
    // Listed in another order than in the table of built-in trees below: the set of panels
    // decides, not their order.
    const QStringList trade{QStringLiteral("news"), QStringLiteral("market"), QStringLiteral("chart"),
                            QStringLiteral("book"), QStringLiteral("trades"), QStringLiteral("order"),
                            QStringLiteral("risk"), QStringLiteral("positions")};
    // A single leaf that occurs in no built-in tree, so the result shows at once which source was
    // used.
    const auto own = [] { return test::tree("own"); };

    const WorkspaceDefinition exact = WorkspaceDefinition::desktop(QStringLiteral("tavrin-desk.trade"), instances(trade), own);
    EXPECT_EQ(describe(exact.defaultLayout()), tradeTree);
    // Equal pointers: asking twice gives the same tree object instead of building another.
    EXPECT_EQ(exact.defaultLayout(), exact.defaultLayout());

    // One panel too many and one too few, nine and seven instead of eight. Either must bring back
    // the caller's tree, since the built-in one would lack a leaf or hold one for an unknown
    // panel.
    QStringList ninth = trade;
    ninth.append(QStringLiteral("extra"));
    QStringList missing = trade;
    missing.removeLast();
    for (const QStringList &panels : {ninth, missing}) {
        const WorkspaceDefinition other = WorkspaceDefinition::desktop(QStringLiteral("tavrin-desk.trade"), instances(panels), own);
        EXPECT_EQ(describe(other.defaultLayout()), "own");
    }
    // The right panels under an id without a built-in tree also fall back to the caller's.
    const WorkspaceDefinition unknown = WorkspaceDefinition::desktop(QStringLiteral("tavrin-desk.other"), instances(trade), own);
    EXPECT_EQ(describe(unknown.defaultLayout()), "own");
}

// The split ids of a tree in depth-first order, a split before its sides.
void collectSplitIds(const DockNodePtr &node, QStringList &out)
{
    // A null node and a leaf both give a null split here, which ends the recursion.
    if (const SplitDockNode *split = node ? node->asSplit() : nullptr) {
        // Appended before descending, so the list has the order in which the ids are numbered.
        out.append(split->id());
        collectSplitIds(split->first(), out);
        collectSplitIds(split->second(), out);
    }
}

TEST(FullDesktopDefaultLayouts, BuiltInTreesKeepTheirRatiosAndDepthFirstIds)
{
    struct Case {
        const char *workspaceId;
        const char *panels;
        const char *expected; // nullptr: shape not spelled out here
    };
    // Ratios are compared as describe() prints them, so a changed digit in a layout shows up here.
    // Rows with nullptr skip that one comparison and still get the checks on validity, leaf count
    // and ids.
    const Case cases[] = {
        {"tavrin-desk.trade", "market chart book trades order positions risk news", tradeTree},
        {"tavrin-desk.quant-replay.v1",
         "navigation localRuntime replayControls replayTimeline replayPositions replayChart replayParameters "
         "replayTrades replayEvents",
         "default-quant-replay.v1-1:H0.13(default-quant-replay.v1-2:V0.7049211774553561(navigation, localRuntime), "
         "default-quant-replay.v1-3:V0.3(default-quant-replay.v1-4:H0.31011560775076946(replayControls, "
         "default-quant-replay.v1-5:H0.503788040845145(replayTimeline, replayPositions)), "
         "default-quant-replay.v1-6:V0.7408529488955591(default-quant-replay.v1-7:H0.78(replayChart, replayParameters), "
         "default-quant-replay.v1-8:H0.6171946144207036(replayTrades, replayEvents))))"},
        {"tavrin-desk.quant-run-monitor.v3",
         "monitorNavigation localRuntime monitorHeader monitorKpis monitorChart execution equity risk positions monitorLogs",
         "default-quant-run-monitor.v3-1:H0.1379489479549031(default-quant-run-monitor.v3-2:V0.66(monitorNavigation, "
         "localRuntime), default-quant-run-monitor.v3-3:V0.10268378063010501(monitorHeader, "
         "default-quant-run-monitor.v3-4:V0.14154910554727013(monitorKpis, "
         "default-quant-run-monitor.v3-5:V0.5965817571672679(default-quant-run-monitor.v3-6:H0.327977("
         "monitorChart, default-quant-run-monitor.v3-7:H0.330496(execution, "
         "default-quant-run-monitor.v3-8:H0.521459(equity, risk))), "
         "default-quant-run-monitor.v3-9:H0.57(positions, monitorLogs)))))"},
        {"tavrin-desk.assets.all-positions.v1",
         "assets.all-positions.pnl assets.all-positions.account assets.all-positions.markets assets.all-positions.list",
         "default-assets.all-positions.v1-1:V0.19968126467136152(default-assets.all-positions.v1-2:H0.32("
         "assets.all-positions.pnl, assets.all-positions.account), default-assets.all-positions.v1-3:H0.18("
         "assets.all-positions.markets, assets.all-positions.list))"},
        {"tavrin-desk.quant-workbench.v3",
         "navigation strategies localRuntime editor parameters backtest surface rank compare logs",
         "default-quant-workbench.v3-1:H0.14530291763733585(default-quant-workbench.v3-2:V0.66("
         "default-quant-workbench.v3-3:H0.485201869155408(navigation, strategies), localRuntime), "
         "default-quant-workbench.v3-4:V0.4080822150180943(default-quant-workbench.v3-5:H0.65("
         "default-quant-workbench.v3-6:H0.57(editor, parameters), backtest), "
         "default-quant-workbench.v3-7:V0.5951474431288936(default-quant-workbench.v3-8:H0.35(surface, "
         "default-quant-workbench.v3-9:H0.3904424883180585(rank, compare)), logs)))"},
        {"tavrin-desk.community.v1", "community-main", "community-main"},
        {"tavrin-desk.market.v2",
         "market.list market.table market.chart market.depth market.indices market.sectors", nullptr},
        {"tavrin-desk.assets.v5",
         "assets.summary assets.actions assets.trend assets.distribution assets.funds assets.accounts assets.cash "
         "assets.positions assets.performance",
         "default-assets.v5-1:V0.13(default-assets.v5-2:H0.74(assets.summary, assets.actions), "
         "default-assets.v5-3:V0.4493624615771723(default-assets.v5-4:H0.71(default-assets.v5-5:V0.64("
         "default-assets.v5-6:H0.59(assets.trend, assets.distribution), default-assets.v5-7:H0.52(assets.funds, "
         "assets.accounts)), assets.cash), default-assets.v5-8:H0.65(assets.positions, assets.performance)))"},
        {"tavrin-desk.notifications", "notifications.categories notifications.inbox notifications.detail", nullptr},
        {"tavrin-desk.quant-strategy-authoring.v1", "navigation strategies localRuntime strategyProject",
         "default-quant-strategy-authoring.v1-1:H0.20341608689263324(default-quant-strategy-authoring.v1-2:V0.66("
         "default-quant-strategy-authoring.v1-3:H0.4961313180417656(navigation, strategies), localRuntime), "
         "strategyProject)"},
        {"tavrin-desk.quant-strategy-templates.v1", "navigation templates", nullptr},
        {"tavrin-desk.quant-model-marketplace.v1", "navigation modelMarketplace", nullptr},
        {"tavrin-desk.quant-data-management.v1", "navigation localRuntime datasets", nullptr},
        {"tavrin-desk.quant-environment-settings.v1", "navigation environmentSettings editor",
         "default-quant-environment-settings.v1-1:H0.125(navigation, "
         "default-quant-environment-settings.v1-2:H0.55(environmentSettings, editor))"},
    };
    for (const Case &c : cases) {
        const QString id = QString::fromUtf8(c.workspaceId);
        // Splitting at each space means that the ids above must be separated by exactly one; a
        // double space would add an empty id to the set.
        const QStringList panels = QString::fromUtf8(c.panels).split(QLatin1Char(' '));
        const DockNodePtr tree = FullDesktopDefaultLayouts::layoutFor(id, panels);
        // Stops the test on a null tree, as the checks below work on its contents.
        ASSERT_TRUE(tree) << c.workspaceId;
        // The second request must return the same object, so callers can compare built-in trees by
        // pointer.
        EXPECT_EQ(FullDesktopDefaultLayouts::layoutFor(id, panels), tree) << c.workspaceId;
        // The ids are passed as a set because their order has no meaning for validity.
        EXPECT_TRUE(DockLayoutEngine::validate(tree, QSet<QString>(panels.begin(), panels.end())).valid) << c.workspaceId;
        // The number of leaves must equal the number of listed panels, so a layout that left one
        // out fails here.
        EXPECT_EQ(DockLayoutEngine::panelIds(tree).size(), panels.size()) << c.workspaceId;
        QStringList splitIds;
        collectSplitIds(tree, splitIds);
        // A tree that is one leaf, as for the community workspace, has no splits, and the loop
        // does not run.
        for (qsizetype i = 0; i < splitIds.size(); ++i) {
            // mid(12) cuts off the 12 characters of "tavrin-desk.", so "tavrin-desk.trade" gives
            // "trade" and, with i = 0, "default-trade-1". A change to that prefix has to change
            // the 12 as well.
            EXPECT_EQ(splitIds.at(i), QStringLiteral("default-%1-%2").arg(id.mid(12)).arg(i + 1)) << c.workspaceId;
        }
        if (c.expected) {
            EXPECT_EQ(describe(tree), c.expected);
        }
    }
}

TEST(PanelInstanceState, CopyWithClearsOnlyWhatItIsTold)
{
    // The fields not named here keep their defaults.
    const DockRestorePoint point{.anchorPanelId = QStringLiteral("b"), .adjacentPanelIds = {QStringLiteral("b")}};
    const FloatingDockWindow window{QStringLiteral("a"), 0.1, 0.1, 0.3, 0.3};
    // Each optional field is filled, so one that a copy drops by mistake becomes visible.
    const PanelInstanceState panel(QStringLiteral("a"), QStringLiteral("type.a"), PanelLifecycle::nativeWindow,
                                   JsonObject{{QStringLiteral("k"), 1}}, point, window, QStringLiteral("host-1"));

    // Options left out mean "keep": the lifecycle changes, while the restore point, the window and
    // the host id stay even though the panel is now hidden. A caller that wants them gone has to
    // say so.
    const PanelInstanceState lifecycleOnly = panel.copyWith({.lifecycle = PanelLifecycle::hidden});
    EXPECT_EQ(lifecycleOnly.lifecycle(), PanelLifecycle::hidden);
    EXPECT_EQ(lifecycleOnly.restorePoint()->anchorPanelId, QStringLiteral("b"));
    EXPECT_EQ(lifecycleOnly.floatingWindow()->panelId, QStringLiteral("a"));
    EXPECT_EQ(lifecycleOnly.nativeWindowId(), QStringLiteral("host-1"));
    EXPECT_EQ(lifecycleOnly.configuration(), panel.configuration());

    // A new restore point is passed together with the flag that clears it, and the flag wins. The
    // flags are needed because an absent value already means that the old one is kept.
    const PanelInstanceState cleared = panel.copyWith({.restorePoint = point,
                                                       .clearRestorePoint = true,
                                                       .clearFloatingWindow = true,
                                                       .clearNativeWindowId = true});
    EXPECT_FALSE(cleared.restorePoint().has_value());
    EXPECT_FALSE(cleared.floatingWindow().has_value());
    EXPECT_FALSE(cleared.nativeWindowId().has_value());
    // The ids and the content type have no flag here and pass through unchanged.
    EXPECT_EQ(cleared.instanceId(), QStringLiteral("a"));
    EXPECT_EQ(cleared.contentTypeId(), QStringLiteral("type.a"));
}

TEST(WorkspaceState, HoldsItsOwnCopiesAndListsPanelsByLifecycle)
{
    JsonObject configuration{{QStringLiteral("width"), 180}};
    const FloatingDockWindow floating{QStringLiteral("floating"), 0.1, 0.1, 0.3, 0.3};
    // One panel for each of five lifecycles, so the lists further down show which of them each
    // query includes.
    QList<PanelInstanceState> panels{
        {QStringLiteral("docked"), QStringLiteral("t"), PanelLifecycle::docked, configuration},
        {QStringLiteral("hidden"), QStringLiteral("t"), PanelLifecycle::hidden, {}},
        {QStringLiteral("floating"), QStringLiteral("t"), PanelLifecycle::internalFloating, {}, std::nullopt, floating},
        {QStringLiteral("native"), QStringLiteral("t"), PanelLifecycle::nativeWindow, {}, std::nullopt, std::nullopt,
         QStringLiteral("host")},
        {QStringLiteral("disposed"), QStringLiteral("t"), PanelLifecycle::disposed, {}},
    };
    // Turns the list into a map keyed by instance id, the form in which the state takes its
    // panels.
    PanelStateMap map = WorkspaceState::panelMap(panels);
    const WorkspaceState state(test::tree("docked"), map, QStringLiteral("w"));

    // Both inputs are changed after the state was built. It must still hold five panels and the
    // width 180, not "late" or 10.
    configuration.insert(QStringLiteral("width"), 10);
    map.insert(QStringLiteral("late"), PanelInstanceState(QStringLiteral("late"), QStringLiteral("t"),
                                                          PanelLifecycle::docked, {}));
    EXPECT_EQ(state.panels().size(), 5);
    EXPECT_EQ(state.panels().find(QStringLiteral("docked"))->configuration().value(u"width"), JsonValue(180));

    // Visible means docked, floating or in a native window; hidden and disposed panels are left
    // out.
    EXPECT_EQ(state.visiblePanelIds(),
              (QStringList{QStringLiteral("docked"), QStringLiteral("floating"), QStringLiteral("native")}));
    // Narrower than visible: floating and native panels are on screen but not in the tree.
    EXPECT_EQ(state.dockedPanelIds(), QStringList{QStringLiteral("docked")});
    // Revision 0 and no named layouts are the defaults when the constructor gets neither.
    EXPECT_EQ(state.revision(), 0);
    EXPECT_TRUE(state.namedLayouts().isEmpty());
}

TEST(WorkspaceDefinition, InstancesByIdKeepsTheLastOfARepeatedId)
{
    // The definition itself accepts the repeated "a". It is the controller's constructor that
    // raises an error on such a definition.
    const WorkspaceDefinition definition = WorkspaceDefinition::desktop(
        QStringLiteral("w"),
        {{QStringLiteral("a"), QStringLiteral("first"), {}}, {QStringLiteral("b"), QStringLiteral("t"), {}},
         {QStringLiteral("a"), QStringLiteral("second"), {}}},
        [] { return nullptr; });
    // The two entries for "a" become one key, and the later one replaces the value, so the content
    // type reads "second".
    const auto byId = definition.instancesById();
    EXPECT_EQ(byId.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(byId.find(QStringLiteral("a"))->contentTypeId, QStringLiteral("second"));
    // The id list names "a" once too, so its length can be smaller than the number of instances
    // given.
    EXPECT_EQ(definition.panelInstanceIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(PanelLifecycle, StoredByExactName)
{
    EXPECT_EQ(panelLifecycleFromName(QStringLiteral("internalFloating")), PanelLifecycle::internalFloating);
    // Case matters, and an unknown name gives nullopt rather than a default lifecycle, which
    // leaves the decision to the caller.
    EXPECT_EQ(panelLifecycleFromName(QStringLiteral("Docked")), std::nullopt);
    // The text form has the type name in front, unlike the bare name that is read above.
    EXPECT_EQ(panelLifecycleText(PanelLifecycle::nativeWindow), QStringLiteral("PanelLifecycle.nativeWindow"));
}

} // namespace
} // namespace tavrin
