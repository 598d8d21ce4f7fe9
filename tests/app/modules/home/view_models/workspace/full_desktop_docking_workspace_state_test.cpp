#include "app/modules/home/view_models/workspace/full_desktop_docking_workspace_state.h"

#include "app/modules/home/view_models/workspace/dock_drag_session.h"
#include "app/modules/home/view_models/workspace/dock_tree_edits.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"
#include "app/utils/clock/virtual_clock.h"
#include "docking_workspace_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::leaf;
using test::split;
using test::tabs;

const QString kKey = QStringLiteral("workbench.demo");

class DockingWorkspaceStateTest : public ::testing::Test {
protected:
    std::unique_ptr<FullDesktopDockingWorkspaceState> open(DockNodePtr layout, test::Names panels = {"A", "B"},
                                                           ContentRegistry registry = test::demoRegistry(),
                                                           QStringList types = {})
    {
        return std::make_unique<FullDesktopDockingWorkspaceState>(test::parameters(
            test::demoDefinition(QStringLiteral("demo"), test::names(panels), std::move(layout), types), store,
            std::move(registry)));
    }

    JsonObject saved(const QString &key = kKey) const { return store->read(key).toObject(); }
    static QStringList docked(const FullDesktopDockingWorkspaceState &state)
    {
        return DockLayoutEngine::panelIds(state.workspaceState().tree());
    }
    static double rootRatio(const JsonObject &snapshot)
    {
        return snapshot.value(u"tree").asObject().value(u"ratio").asNumber().toDouble();
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    std::shared_ptr<test::MemoryWorkspaceStore> store = std::make_shared<test::MemoryWorkspaceStore>();
};

TEST_F(DockingWorkspaceStateTest, FirstStartWritesAVersion2Snapshot250msLater)
{
    auto state = open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")));
    EXPECT_EQ(docked(*state), test::names({"A", "B"}));
    clock.advanceBy(249ms);
    EXPECT_TRUE(store->writtenKeys().isEmpty());
    clock.advanceBy(1ms);
    ASSERT_EQ(store->writtenKeys(), QStringList{kKey});
    EXPECT_EQ(saved().value(u"schemaVersion"), JsonValue(2));
}

TEST_F(DockingWorkspaceStateTest, StoredSnapshotsAreRewrittenUnlessTheyAreVersion2)
{
    const DockNodePtr layout = split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B"));
    const JsonObject version2 = [&] {
        WorkspaceController controller(test::demoDefinition(QStringLiteral("demo"), test::names({"A", "B"}), layout));
        controller.applyLayout(split("s", DockAxis::horizontal, 0.3, leaf("B"), leaf("A")));
        return controller.state().toJson();
    }();
    const JsonObject version1{{QStringLiteral("schemaVersion"), 1}, {QStringLiteral("tree"), version2.value(u"tree")}};
    struct Case {
        const char *name;
        JsonValue stored;
        bool rewritten;
    };
    const Case cases[] = {{"version 2", version2, false}, {"version 1", version1, true}, {"not a map", "x", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<test::MemoryWorkspaceStore>();
        store->put(kKey, c.stored);
        auto state = open(layout);
        EXPECT_EQ(docked(*state), c.stored.isObject() ? test::names({"B", "A"}) : test::names({"A", "B"}));
        clock.advanceBy(1s);
        EXPECT_EQ(store->writtenKeys().size(), c.rewritten ? 1 : 0);
        state->dispose();
        EXPECT_EQ(store->writtenKeys().size(), c.rewritten ? 2 : 1) << "dispose writes at once";
        EXPECT_EQ(saved().value(u"schemaVersion"), JsonValue(2));
    }
}

TEST_F(DockingWorkspaceStateTest, LegacyWindowListClosesTheUnlistedTradePanelsOnce)
{
    struct Case {
        const char *name;
        JsonValue legacy;
        QStringList docked;
    };
    const QStringList all = test::tradePanelIds();
    const Case cases[] = {
        {"absent", JsonValue(), all},
        {"not a map", JsonArray{"chart"}, all},
        {"windows not a list", JsonObject{{QStringLiteral("windows"), "chart"}}, all},
        {"no windows", JsonObject{{QStringLiteral("other"), JsonArray{"chart"}}}, all},
        {"two listed", JsonObject{{QStringLiteral("windows"), JsonArray{"chart", 7, "book", JsonObject()}}}, test::names({"chart", "book"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<test::MemoryWorkspaceStore>();
        if (!c.legacy.isNull())
            store->put(QStringLiteral("full_oms_workspace_v1"), c.legacy);
        auto state = std::make_unique<FullDesktopDockingWorkspaceState>(test::parameters(test::tradeDefinition(), store));
        QStringList shown = state->workspaceState().dockedPanelIds();
        std::sort(shown.begin(), shown.end());
        QStringList expected = c.docked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }

    // After the first save the stored snapshot wins over the legacy list.
    auto first = std::make_unique<FullDesktopDockingWorkspaceState>(test::parameters(test::tradeDefinition(), store));
    first->restorePanel(QStringLiteral("news"));
    first->dispose();
    FullDesktopDockingWorkspaceState again(test::parameters(test::tradeDefinition(), store));
    EXPECT_TRUE(again.openPanels().contains(QStringLiteral("news")));
    EXPECT_EQ(again.openPanels().size(), 3);
}

TEST_F(DockingWorkspaceStateTest, RestoreDefaultWhenEmptyShowsTheDefaultForAnAllHiddenSnapshot)
{
    const DockNodePtr layout = split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B"));
    WorkspaceController controller(test::demoDefinition(QStringLiteral("demo"), test::names({"A", "B"}), layout));
    controller.closePanel(QStringLiteral("A"));
    controller.closePanel(QStringLiteral("B"));
    store->put(kKey, controller.state().toJson());
    for (const bool restore : {false, true}) {
        auto params = test::parameters(test::demoDefinition(QStringLiteral("demo"), test::names({"A", "B"}), layout), store);
        params.restoreDefaultWhenEmpty = restore;
        FullDesktopDockingWorkspaceState state(std::move(params));
        EXPECT_EQ(state.openPanels().size(), restore ? 2 : 0);
    }
}

TEST_F(DockingWorkspaceStateTest, SplitResizeStopsAtMinimumsAndSavesOnceAfterTheBurst)
{
    auto state = open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")));
    clock.advanceBy(1s);
    const auto writesBefore = store->writtenKeys().size();
    state->resizeSplit(QStringLiteral("s"), 400, 1006);
    EXPECT_DOUBLE_EQ(state->workspaceState().tree()->asSplit()->ratio(), 0.78);
    clock.advanceBy(100ms);
    state->resizeSplit(QStringLiteral("s"), -800, 1006);
    EXPECT_DOUBLE_EQ(state->workspaceState().tree()->asSplit()->ratio(), 0.22);
    clock.advanceBy(249ms);
    EXPECT_EQ(store->writtenKeys().size(), writesBefore);
    clock.advanceBy(1ms);
    EXPECT_EQ(store->writtenKeys().size(), writesBefore + 1);
    EXPECT_DOUBLE_EQ(rootRatio(saved()), 0.22);

    const qint64 revision = state->workspaceState().revision();
    state->resizeSplit(QStringLiteral("missing"), 10, 1006);
    state->resizeSplit(QStringLiteral("s"), std::numeric_limits<double>::quiet_NaN(), 1006);
    state->resizeSplit(QStringLiteral("s"), 10, 0);
    EXPECT_EQ(state->workspaceState().revision(), revision);
}

TEST_F(DockingWorkspaceStateTest, DisposeWithinTheDelayStillWritesTheChange)
{
    auto state = open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")));
    clock.advanceBy(1s);
    state->resizeSplit(QStringLiteral("s"), 100, 1006);
    clock.advanceBy(100ms);
    state = nullptr;
    EXPECT_DOUBLE_EQ(rootRatio(saved()), 0.6);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

class SharedWidthStateTest : public DockingWorkspaceStateTest {
protected:
    std::unique_ptr<FullDesktopDockingWorkspaceState> openShared()
    {
        auto registry = test::demoRegistry({test::demoDescriptor(test::demoType()),
                                            test::demoDescriptor(QStringLiteral("list"), {100, 100}, width)});
        return open(split("s", DockAxis::horizontal, 0.5, split("c", DockAxis::vertical, 0.5, leaf("L1"), leaf("L2")),
                          leaf("A")),
                    {"L1", "L2", "A"}, std::move(registry), {QStringLiteral("list"), QStringLiteral("list"), test::demoType()});
    }
    double configured(const FullDesktopDockingWorkspaceState &state, const char *id) const
    {
        return state.workspaceState()
            .panels()
            .find(QString::fromLatin1(id))
            ->configuration()
            .value(FullDesktopDockingWorkspaceState::sharedWidthKey())
            .asNumber()
            .toDouble();
    }

    QList<double> changes;
    std::shared_ptr<SharedPanelWidth> width =
        std::make_shared<SharedPanelWidth>([this](double value) { changes.append(value); }, 240);
};

TEST_F(SharedWidthStateTest, DashboardWidthIsMirroredIntoEveryPanelOfTheType)
{
    auto state = openShared();
    EXPECT_DOUBLE_EQ(configured(*state, "L1"), 240);
    clock.advanceBy(1s);
    const auto writes = store->writtenKeys().size();
    width->resize(300);
    EXPECT_DOUBLE_EQ(configured(*state, "L1"), 300);
    EXPECT_DOUBLE_EQ(configured(*state, "L2"), 300);
    clock.advanceBy(250ms);
    EXPECT_EQ(store->writtenKeys().size(), writes + 1);
}

TEST_F(SharedWidthStateTest, ColumnDragIsClampedAndBadWidthsChangeNothing)
{
    auto state = openShared();
    struct Case {
        double dx;
        double width;
    };
    // Workspace 1200: at most 1200 - (220 + 6) = 974; at least 32.
    const Case cases[] = {{60, 300}, {-1000, 32}, {5000, 974}};
    for (const Case &c : cases) {
        state->dragSplitter(QStringLiteral("s"), {c.dx, 0}, 1006);
        EXPECT_DOUBLE_EQ(width->width(), c.width);
        EXPECT_DOUBLE_EQ(configured(*state, "L2"), c.width);
        width->resize(240);
    }
    const qint64 revision = state->workspaceState().revision();
    const auto column = DockSplitSizing::sharedColumn(
        state->workspaceState().tree()->asSplit()->first(), state->metricsLookup());
    ASSERT_TRUE(column);
    state->resizeSharedWidth(*column, std::numeric_limits<double>::infinity());
    state->resizeSharedWidth(*column, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(state->workspaceState().revision(), revision);
    EXPECT_DOUBLE_EQ(width->width(), 240);
}

TEST_F(DockingWorkspaceStateTest, PresetsAreSavedByTrimmedNameAndSurviveLoading)
{
    auto state = open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")));
    state->savePreset(QStringLiteral("  one  "));
    state->closePanel(QStringLiteral("B"));
    state->savePreset(QStringLiteral("two"));
    state->restoreDefault();
    state->savePreset(QStringLiteral("one"));
    const qint64 revision = state->workspaceState().revision();
    state->savePreset(QStringLiteral("   "));
    EXPECT_EQ(state->workspaceState().revision(), revision);

    QStringList names;
    for (const JsonObject &preset : state->savedLayouts())
        names.append(preset.value(u"name").toString());
    EXPECT_EQ(names, test::names({"two", "one"}));

    state->loadPreset(state->savedLayouts().first());
    EXPECT_EQ(docked(*state), test::names({"A"}));
    EXPECT_EQ(state->savedLayouts().size(), 2);

    state->loadPreset(JsonObject{{QStringLiteral("name"), "broken"}});
    EXPECT_EQ(docked(*state), test::names({"A", "B"})) << "an undecodable preset applies the default";
    EXPECT_EQ(state->savedLayouts().size(), 2);
}

TEST_F(DockingWorkspaceStateTest, ClosedPanelsAreOfferedAndComeBackAtTheirPlace)
{
    auto state = open(split("s", DockAxis::horizontal, 0.5, leaf("A"), split("t", DockAxis::vertical, 0.5,
                                                                               leaf("B"), leaf("C"))),
                      {"A", "B", "C"});
    EXPECT_TRUE(state->closedPanelIds().isEmpty());
    state->closePanel(QStringLiteral("B"));
    EXPECT_EQ(state->closedPanelIds(), test::names({"B"}));
    state->restorePanel(QStringLiteral("B"));
    EXPECT_TRUE(state->closedPanelIds().isEmpty());
    EXPECT_EQ(docked(*state), test::names({"A", "B", "C"}));
    const qint64 revision = state->workspaceState().revision();
    state->restorePanel(QStringLiteral("B"));
    EXPECT_EQ(state->workspaceState().revision(), revision) << "an open panel cannot be reopened";
}

TEST_F(DockingWorkspaceStateTest, MaximiseTwiceReturnsAPanelToWhereItWas)
{
    auto state = open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")));
    state->toggleMaximize(QStringLiteral("A"));
    ASSERT_EQ(state->floating().size(), 1);
    EXPECT_TRUE(state->floating().first().maximized);
    EXPECT_EQ(state->floatingRect(state->floating().first()), QRectF(0, 0, 1200, 760));
    state->toggleMaximize(QStringLiteral("A"));
    EXPECT_TRUE(state->floating().isEmpty());
    EXPECT_EQ(docked(*state), test::names({"A", "B"}));

    state->floatPanel(QStringLiteral("B"));
    const FloatingDockWindow before = state->floating().first();
    EXPECT_EQ(state->floatingRect(before), QRectF(396, 190, 420, 320));
    state->toggleMaximize(QStringLiteral("B"));
    EXPECT_TRUE(state->floating().first().maximized);
    state->toggleMaximize(QStringLiteral("B"));
    const FloatingDockWindow after = state->floating().first();
    EXPECT_FALSE(after.maximized);
    EXPECT_FALSE(after.restoreBounds);
    EXPECT_EQ(state->floatingRect(after), state->floatingRect(before));

    state->toggleFloating(QStringLiteral("B"));
    EXPECT_EQ(docked(*state), test::names({"A", "B"}));
}

TEST_F(DockingWorkspaceStateTest, NewlyHiddenPanelsForgetTheirRectangle)
{
    auto state = open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")));
    state->panelRects().set(QStringLiteral("A"), {0, 0, 10, 10});
    state->update(test::demoRegistry(), test::names({"A"}));
    EXPECT_FALSE(state->panelRects().value(QStringLiteral("A")));
    EXPECT_FALSE(state->visibleTree()->asSplit());
    state->update(test::demoRegistry(), {});
    EXPECT_EQ(DockLayoutEngine::panelIds(state->visibleTree()), test::names({"A", "B"}));
}

class DragSessionTest : public DockingWorkspaceStateTest {
protected:
    void SetUp() override
    {
        state->panelRects().set(QStringLiteral("A"), {0, 0, 597, 760});
        for (const char *id : {"B", "C", "D", "E"})
            state->panelRects().set(QString::fromLatin1(id), {603, 0, 597, 760});
    }
    void drag(const char *id, QPointF to, std::optional<QString> group = std::nullopt, bool floating = false)
    {
        session.begin(QString::fromLatin1(id), floating, group);
        session.update(to);
        session.end(to);
    }

    std::unique_ptr<FullDesktopDockingWorkspaceState> state =
        open(split("s", DockAxis::horizontal, 0.5, leaf("A"), tabs("g", {"B", "C", "D", "E"}, "B")),
             {"A", "B", "C", "D", "E"});
    DockDragSession session{*state};
};

TEST_F(DragSessionTest, TabDroppedOnItsOwnGroupCentreMovesToThePointersShare)
{
    drag("E", {603 + 0.3 * 597, 380}, QStringLiteral("g"));
    const TabDockNode *group = DockTreeEdits::findTabGroup(state->workspaceState().tree(), QStringLiteral("g"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->panelIds(), test::names({"B", "E", "C", "D"}));
    EXPECT_FALSE(session.isActive());
    EXPECT_FALSE(session.preview());
}

TEST_F(DragSessionTest, TabDroppedOnTheLeftOfItsGroupSplitsOut)
{
    drag("E", {620, 380}, QStringLiteral("g"));
    EXPECT_EQ(docked(*state), test::names({"A", "E", "B", "C", "D"}));
}

TEST_F(DragSessionTest, DropOnACentreMakesTabsAndAnEdgeSplitsTheWorkspace)
{
    drag("C", {300, 380});
    const DockNodePtr tree = state->workspaceState().tree();
    const TabDockNode *left = tree->asSplit()->first()->asTabs();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->panelIds(), test::names({"A", "C"}));
    EXPECT_EQ(left->activePanelId(), QStringLiteral("C"));

    state->panelRects() = PanelRectMap();
    drag("B", {1180, 380});
    const SplitDockNode *root = state->workspaceState().tree()->asSplit();
    ASSERT_TRUE(root);
    EXPECT_DOUBLE_EQ(root->ratio(), 0.75);
    EXPECT_EQ(root->second()->asPanel()->panelId(), QStringLiteral("B"));
}

TEST_F(DragSessionTest, DockedDropOnItsOwnPlaceOrACancelChangesNothing)
{
    const qint64 revision = state->workspaceState().revision();
    drag("A", {300, 380});
    session.begin(QStringLiteral("A"), false);
    session.update({300, 380});
    ASSERT_TRUE(session.preview());
    EXPECT_EQ(session.preview()->zone, DropZone::floating) << "over its own frame no other panel is a target";
    session.clear();
    EXPECT_FALSE(session.preview());
    EXPECT_EQ(state->workspaceState().revision(), revision);
}

TEST_F(DragSessionTest, DockedDropAwayFromPanelsFloatsItAtItsSize)
{
    state->panelRects() = PanelRectMap();
    state->panelRects().set(QStringLiteral("A"), {0, 0, 300, 200});
    drag("A", {600, 400});
    ASSERT_EQ(state->floating().size(), 1);
    EXPECT_EQ(state->floatingRect(state->floating().first()), QRectF(450, 382, 300, 200));

    // Its title bar dragged to empty space moves the window.
    drag("A", {700, 300}, std::nullopt, true);
    EXPECT_EQ(state->floatingRect(state->floating().first()), QRectF(550, 282, 300, 200));
}

} // namespace
} // namespace tavrin
