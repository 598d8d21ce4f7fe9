/*
 * Drives one WorkspaceController through its operations and checks the result flag, the new state
 * and the revisions a subscriber receives. The fixture builds a new controller for each test, so
 * revisions start at 0 and a successful operation adds one, while a refused one leaves the state
 * alone and publishes nothing. Trees are given and compared as text: a split id, H or V with the
 * ratio, then the two sides, with "~" for a freshly made id. Lifecycles that need a prepared start
 * are set through force(), which goes through restoreSnapshot and so uses up a revision itself.
 */
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/workbench_test_trees.h"
#include "app/modules/home/workbench/workspace/workspace_controller.h"
#include "app/modules/home/workbench/workspace/workspace_test_definitions.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tavrin {
namespace {

using test::describe;
using test::tree;

const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");

// A controller over A | B (C hidden) that counts what it publishes.
class WorkspaceControllerTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the controller and the list exist
    // before the callback can use them.
    WorkspaceControllerTest()
        : controller(test::definitionWith("s:H0.78(A, B)", {"A", "B", "C"})),
          subscription(controller.changes().subscribe([this](const WorkspaceState &state) {
              published.append(state.revision());
              // Published after `state` is replaced, inside the operation.
              EXPECT_EQ(controller.state().revision(), state.revision());
          }))
    {
    }

    // Looks the panel up in the current state on each call, so a test sees the effect of its last
    // operation. The result of find is dereferenced unchecked: the id must be one the definition
    // lists.
    const PanelInstanceState &panel(const QString &id) const { return *controller.state().panels().find(id); }

    // Restores a state in which the given panel has the given lifecycle.
    void force(const QString &id, PanelLifecycle lifecycle, std::optional<FloatingDockWindow> window = std::nullopt,
               std::optional<QString> host = std::nullopt)
    {
        // Works on a copy of the map, then replaces the one entry; the other panels go into the
        // snapshot as they were.
        PanelStateMap panels = controller.state().panels();
        const PanelInstanceState &old = *panels.find(id);
        // The restore point is set to nullopt, so a forced panel has no recorded place to return
        // to. The content type and configuration are carried over.
        panels.insert(id, PanelInstanceState(id, old.contentTypeId(), lifecycle, old.configuration(), std::nullopt,
                                             std::move(window), std::move(host)));
        // The leaf is taken out whatever lifecycle is asked for, which makes this helper fit for
        // undocked lifecycles, not for docked.
        DockNodePtr tree = DockLayoutEngine::removePanel(controller.state().tree(), id).tree;
        // The snapshot must carry the controller's own workspace id, as one from another workspace
        // is refused. A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(controller.restoreSnapshot(WorkspaceState(tree, panels, controller.state().workspaceId())).ok);
    }

    // Destruction runs in reverse, so the subscription ends while the list and the controller its
    // callback refers to still exist.
    WorkspaceController controller;
    QList<qint64> published;
    Subscription subscription;
};

TEST_F(WorkspaceControllerTest, StartsAtRevisionZeroWithTheDefaultState)
{
    EXPECT_EQ(controller.state().revision(), 0);
    EXPECT_EQ(describe(controller.state().tree()), "s:H0.78(A, B)");
    EXPECT_EQ(panel(A).lifecycle(), PanelLifecycle::docked);
    // C is listed in the definition but has no leaf in the default tree, and that makes it start
    // hidden.
    EXPECT_EQ(panel(C).lifecycle(), PanelLifecycle::hidden);
    EXPECT_EQ(panel(C).contentTypeId(), QStringLiteral("type.C"));
}

TEST_F(WorkspaceControllerTest, CloseHidesThePanelWithItsRestorePointOnce)
{
    ASSERT_TRUE(controller.closePanel(B).ok);
    EXPECT_EQ(controller.state().revision(), 1);
    EXPECT_EQ(describe(controller.state().tree()), "A");
    EXPECT_EQ(panel(B).lifecycle(), PanelLifecycle::hidden);
    // With B gone the split "s" has one side left and collapses to A, so the way back is kept in
    // the restore point: the neighbour to dock beside and the id of the split that held both.
    ASSERT_TRUE(panel(B).restorePoint());
    EXPECT_EQ(panel(B).restorePoint()->anchorPanelId, A);
    EXPECT_EQ(panel(B).restorePoint()->parentSplitId, QStringLiteral("s"));

    // The second close is refused because B is already hidden, so the revision stays 1 and the
    // list holds the single entry of the first close.
    EXPECT_FALSE(controller.closePanel(B).ok);
    EXPECT_EQ(controller.state().revision(), 1);
    EXPECT_EQ(published, QList<qint64>{1});
}

TEST_F(WorkspaceControllerTest, RefusedStepsChangeAndPublishNothing)
{
    // Names B and has acceptable bounds, so the refusal below can only come from B being docked.
    const FloatingDockWindow windowOfB{B, 0.1, 0.1, 0.3, 0.3};
    // The calls are wrapped in lambdas so that they run one by one in the loop. The last two rows
    // cover proposed trees: applyLayout is refused when docked B has no leaf in it, and
    // reopenPanel when the reopened C has none.
    const std::pair<const char *, std::function<WorkspaceActionResult()>> refused[] = {
        {"close unknown", [&] { return controller.closePanel(QStringLiteral("Z")); }},
        {"close hidden", [&] { return controller.closePanel(C); }},
        {"reopen docked", [&] { return controller.reopenPanel(A); }},
        {"reopen unknown", [&] { return controller.reopenPanel(QStringLiteral("Z")); }},
        {"dock docked", [&] { return controller.dockPanel(A); }},
        {"dock hidden", [&] { return controller.dockPanel(C); }},
        {"undock hidden", [&] { return controller.undockPanel(C, {0.1, 0.1, 0.3, 0.3}); }},
        {"float docked", [&] { return controller.updateFloatingWindow(B, windowOfB); }},
        {"configure unknown", [&] { return controller.updatePanelConfiguration(QStringLiteral("Z"), {}); }},
        {"blank name", [&] { return controller.saveNamedLayout(QStringLiteral(" \t ")); }},
        {"other workspace", [&] { return controller.restoreSnapshot(WorkspaceState(nullptr, {}, QStringLiteral("x"))); }},
        {"layout without a docked panel", [&] { return controller.applyLayout(tree("A")); }},
        {"reopen into a layout without it", [&] { return controller.reopenPanel(C, tree("t:H0.5(A, B)")); }},
    };
    // The rows share one controller, so each is compared with this copy of the starting state.
    // Comparing tree pointers is stricter than comparing text: an equal tree built anew would
    // fail.
    const WorkspaceState before = controller.state();
    for (const auto &[name, step] : refused) {
        EXPECT_FALSE(step().ok) << name;
        EXPECT_EQ(controller.state().revision(), 0) << name;
        EXPECT_EQ(controller.state().tree(), before.tree()) << name;
    }
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(WorkspaceControllerTest, ReopenIsRefusedForFloatingAndDisposedPanels)
{
    // A disposed panel accepts neither reopening, closing nor a new configuration, whereas a
    // hidden one can be reopened.
    force(C, PanelLifecycle::disposed);
    EXPECT_FALSE(controller.reopenPanel(C).ok);
    EXPECT_FALSE(controller.closePanel(C).ok);
    EXPECT_FALSE(controller.updatePanelConfiguration(C, {}).ok);

    // Reopening is for hidden panels; a floating one goes back into the tree through dockPanel.
    ASSERT_TRUE(controller.undockPanel(B, {0.1, 0.1, 0.3, 0.3}).ok);
    EXPECT_FALSE(controller.reopenPanel(B).ok);
}

TEST_F(WorkspaceControllerTest, ClosingAFloatingPanelKeepsItsPlaceAndWindow)
{
    ASSERT_TRUE(controller.undockPanel(B, {0.2, 0.3, 0.4, 0.5}).ok);
    // Copied by value, because closing replaces the state that this restore point is read from.
    const DockRestorePoint point = *panel(B).restorePoint();
    const DockNodePtr tree = controller.state().tree();

    ASSERT_TRUE(controller.closePanel(B).ok);
    // The leaf left the tree when B was undocked, so closing has nothing to remove and must keep
    // the very same tree object.
    EXPECT_EQ(controller.state().tree(), tree);
    EXPECT_EQ(panel(B).lifecycle(), PanelLifecycle::hidden);
    // Comparing the JSON text checks everything toJson writes in one step.
    EXPECT_EQ(Json::compact(panel(B).restorePoint()->toJson()), Json::compact(point.toJson()));
    EXPECT_EQ(panel(B).floatingWindow()->bounds(), (DockBounds{0.2, 0.3, 0.4, 0.5}));
}

TEST_F(WorkspaceControllerTest, ClosingANativeWindowPanelDropsItsHost)
{
    // The lifecycle and its host id are put in place by a snapshot; closing must then drop the
    // host id along with the lifecycle.
    force(C, PanelLifecycle::nativeWindow, std::nullopt, QStringLiteral("host-7"));
    ASSERT_TRUE(controller.closePanel(C).ok);
    EXPECT_EQ(panel(C).lifecycle(), PanelLifecycle::hidden);
    EXPECT_FALSE(panel(C).nativeWindowId().has_value());
}

TEST_F(WorkspaceControllerTest, UndockThenDockReturnsThePanelToItsPlace)
{
    ASSERT_TRUE(controller.undockPanel(A, {0.1, 0.2, 0.3, 0.4}).ok);
    EXPECT_EQ(describe(controller.state().tree()), "B");
    // Read before dockPanel below, which replaces the state and clears the window.
    const FloatingDockWindow &window = *panel(A).floatingWindow();
    EXPECT_EQ(window.panelId, A);
    EXPECT_EQ(window.bounds(), (DockBounds{0.1, 0.2, 0.3, 0.4}));
    EXPECT_FALSE(window.maximized);

    ASSERT_TRUE(controller.dockPanel(A).ok);
    // The ratio 0.78 and A's first side come from the restore point. The split id is new because
    // "s" went away when A left it.
    EXPECT_EQ(describe(controller.state().tree()), "~:H0.78(A, B)");
    EXPECT_EQ(panel(A).lifecycle(), PanelLifecycle::docked);
    // A docked panel keeps neither a window nor a restore point; both are dropped once the tree
    // holds its place again.
    EXPECT_FALSE(panel(A).floatingWindow().has_value());
    EXPECT_FALSE(panel(A).restorePoint().has_value());
    EXPECT_EQ(published, (QList<qint64>{1, 2}));
}

TEST_F(WorkspaceControllerTest, FloatingWindowsMustBePlacesTheSnapshotCanKeep)
{
    ASSERT_TRUE(controller.undockPanel(B, {0.1, 0.1, 0.3, 0.3}).ok);
    const double nan = std::nan("");
    // One unacceptable value per row: a zero and a negative extent, NaN, infinity, a window naming
    // A where B is updated, and NaN inside the bounds kept for leaving the maximized state. NaN
    // needs a check of its own, since a comparison such as "<= 0" is false for it, and JSON has no
    // number for NaN or infinity.
    const FloatingDockWindow refused[] = {
        {B, 0.1, 0.1, 0, 0.3},
        {B, 0.1, 0.1, 0.3, -1},
        {B, nan, 0.1, 0.3, 0.3},
        {B, 0.1, INFINITY, 0.3, 0.3},
        {A, 0.1, 0.1, 0.3, 0.3},
        {B, 0.1, 0.1, 0.3, 0.3, true, DockBounds{nan, 0, 0.2, 0.2}},
    };
    for (const FloatingDockWindow &window : refused)
        EXPECT_FALSE(controller.updateFloatingWindow(B, window).ok);
    // Still the revision of the undock above; none of the six refusals counted.
    EXPECT_EQ(controller.state().revision(), 1);

    // A maximized window keeps two sets of bounds, and both must come back unchanged.
    const FloatingDockWindow maximized{B, 0.1, 0.1, 0.3, 0.3, true, DockBounds{0.2, 0.2, 0.4, 0.4}};
    ASSERT_TRUE(controller.updateFloatingWindow(B, maximized).ok);
    EXPECT_TRUE(panel(B).floatingWindow()->maximized);
    EXPECT_EQ(panel(B).floatingWindow()->restoreBounds, (DockBounds{0.2, 0.2, 0.4, 0.4}));

    // Undocking takes the same care with its bounds.
    EXPECT_FALSE(controller.undockPanel(A, {0.1, 0.1, 0, 0.3}).ok);
    // A is docked and could be undocked, so the bounds alone cause these refusals.
    EXPECT_FALSE(controller.undockPanel(A, {nan, 0.1, 0.3, 0.3}).ok);
}

TEST_F(WorkspaceControllerTest, NamedLayoutsAreTrimmedReplacedAndKeptLast)
{
    ASSERT_TRUE(controller.saveNamedLayout(QStringLiteral("  Focus  ")).ok);
    ASSERT_TRUE(controller.saveNamedLayout(QStringLiteral("Wide")).ok);
    ASSERT_TRUE(controller.closePanel(B).ok);
    // The first name was stored trimmed, so "Focus" matches it. The old entry is removed and the
    // new one goes to the end, which leaves Wide first.
    ASSERT_TRUE(controller.saveNamedLayout(QStringLiteral("Focus")).ok);

    const QList<JsonObject> &layouts = controller.state().namedLayouts();
    ASSERT_EQ(layouts.size(), 2);
    EXPECT_EQ(layouts[0].value(u"name"), JsonValue("Wide"));
    EXPECT_EQ(layouts[1].value(u"name"), JsonValue("Focus"));
    // List equality is sensitive to order, so this fixes the order of the keys as well as their
    // names. Named layouts are not among them: a saved layout does not nest the others.
    EXPECT_EQ(layouts[1].keys(), (QStringList{QStringLiteral("name"), QStringLiteral("schemaVersion"),
                                              QStringLiteral("workbenchBuild"), QStringLiteral("workspaceId"),
                                              QStringLiteral("revision"), QStringLiteral("tree"),
                                              QStringLiteral("panels")}));
    // Saved from the state before the save: revision 3, B closed.
    EXPECT_EQ(layouts[1].value(u"revision"), JsonValue(3));
    EXPECT_EQ(layouts[1].value(u"tree"), JsonValue(JsonObject{{QStringLiteral("type"), QStringLiteral("panel")},
                                                              {QStringLiteral("panelId"), QStringLiteral("A")}}));
    // Two saves, the close and the third save make four operations, so the save itself also
    // advances the revision.
    EXPECT_EQ(controller.state().revision(), 4);
}

TEST_F(WorkspaceControllerTest, RestoreSnapshotNumbersAfterTheCurrentState)
{
    ASSERT_TRUE(controller.saveNamedLayout(QStringLiteral("one")).ok);
    // Applying the tree already in place still counts as an operation: the save and these two
    // calls bring the revision to 3.
    ASSERT_TRUE(controller.applyLayout(controller.state().tree()).ok);
    ASSERT_TRUE(controller.applyLayout(controller.state().tree()).ok);
    EXPECT_EQ(controller.state().revision(), 3);

    // The snapshot carries revision 40 and no named layouts. Its revision is ignored, as the
    // result is 3 + 1 = 4, but its empty list of layouts is taken over, so "one" is gone.
    const WorkspaceState snapshot(tree("t:V0.5(B, A)"), controller.state().panels(), controller.state().workspaceId(), {}, 40);
    ASSERT_TRUE(controller.restoreSnapshot(snapshot).ok);
    EXPECT_EQ(controller.state().revision(), 4);
    EXPECT_EQ(describe(controller.state().tree()), "t:V0.5(B, A)");
    EXPECT_TRUE(controller.state().namedLayouts().isEmpty());
}

TEST_F(WorkspaceControllerTest, ApplyLayoutDropsLeavesOfPanelsThatAreNotDocked)
{
    // C is hidden, so its leaf is dropped and split "t" collapses to B, while "r" keeps its id and
    // ratio. Applying a layout does not open C.
    ASSERT_TRUE(controller.applyLayout(tree("r:V0.5(t:H0.5(B, C), A)")).ok);
    EXPECT_EQ(describe(controller.state().tree()), "r:V0.5(B, A)");
    EXPECT_EQ(panel(C).lifecycle(), PanelLifecycle::hidden);
}

TEST_F(WorkspaceControllerTest, RestoreDefaultResetsPanelsAndKeepsNamedLayouts)
{
    ASSERT_TRUE(controller.saveNamedLayout(QStringLiteral("mine")).ok);
    ASSERT_TRUE(controller.updatePanelConfiguration(A, {{QStringLiteral("workbench.sharedDockedWidth"), 240}}).ok);
    EXPECT_EQ(panel(A).configuration().value(u"workbench.sharedDockedWidth"), JsonValue(240));
    ASSERT_TRUE(controller.undockPanel(B, {0.1, 0.1, 0.3, 0.3}).ok);

    ASSERT_TRUE(controller.restoreDefault().ok);
    // The save, the configuration, the undock and the restore are the four operations.
    EXPECT_EQ(controller.state().revision(), 4);
    // The split has its own id "s" rather than a fresh one, since the tree comes from the
    // definition and not from B's restore point.
    EXPECT_EQ(describe(controller.state().tree()), "s:H0.78(A, B)");
    EXPECT_TRUE(panel(A).configuration().isEmpty());
    EXPECT_EQ(panel(B).lifecycle(), PanelLifecycle::docked);
    EXPECT_FALSE(panel(B).floatingWindow().has_value());
    EXPECT_FALSE(panel(B).restorePoint().has_value());
    // Named layouts survive here, unlike in restoreSnapshot, which takes the snapshot's list.
    EXPECT_EQ(controller.state().namedLayouts().size(), 1);
}

TEST_F(WorkspaceControllerTest, DisposeStopsPublishing)
{
    controller.dispose();
    // The operation still reports success after dispose. The fixture keeps its subscription, so
    // the silence comes from the controller.
    EXPECT_TRUE(controller.closePanel(B).ok);
    EXPECT_TRUE(published.isEmpty());
}

TEST(WorkspaceControllerConstruction, FaultyDefinitionsRaise)
{
    try {
        // The constructor has to throw; ADD_FAILURE catches the case where it returns normally.
        WorkspaceController controller(test::definitionWith("A", {"A", "B", "A"}));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Duplicate panel instance ID: A"));
    }
    try {
        // Built without definitionWith so that both the instance and its leaf can carry the blank
        // id. They agree with each other, which leaves blankness as the one reason to refuse. The
        // panel's own message appears inside the error about the default workspace.
        WorkspaceController blank(WorkspaceDefinition::desktop(
            QStringLiteral("w"), {{QStringLiteral(" "), QStringLiteral("t"), {}}},
            [] { return DockNodePtr(std::make_shared<PanelDockNode>(QStringLiteral(" "))); }));
        ADD_FAILURE() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.toString(), QStringLiteral("Bad state: Invalid default workspace: Panel instance ID must not be empty."));
    }
}

} // namespace
} // namespace tavrin
