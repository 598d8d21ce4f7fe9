/*
 * Checks the entries WorkspaceMenuItems builds for its window, add-window and layout menus, and
 * what choosing an entry by its value does to a docking workspace. The fixture gives each test a
 * fresh state with panels A and B split side by side, kept in a memory store. The tests change
 * that state by closing a panel or saving a preset, then compare the entries, the revision or the
 * number of open panels.
 */
#include "app/modules/home/view_models/workspace/workspace_menu_items.h"

#include "app/utils/clock/virtual_clock.h"
#include "docking_workspace_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::leaf;
using test::split;

class WorkspaceMenuItemsTest : public ::testing::Test {
protected:
    // Drops the labels, so that a test can compare which entries there are, and their order, apart
    // from their wording.
    static QStringList values(const QList<WorkspaceMenuItem> &items)
    {
        QStringList list;
        for (const WorkspaceMenuItem &item : items)
            list.append(item.value);
        return list;
    }

    VirtualClock clock;
    // Must stand before state: members are built in order and destroyed in reverse, so the
    // override covers the state's whole life.
    Clock::Override useClock{clock};
    FullDesktopDockingWorkspaceState state{test::parameters(
        test::demoDefinition(QStringLiteral("demo"), test::names({"A", "B"}),
                             split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B"))),
        std::make_shared<test::MemoryWorkspaceStore>(),
        test::demoRegistry({[] {
            PanelContentDescriptor descriptor = test::demoDescriptor(test::demoType());
            // A Chinese source title; the add-window entry is expected as "Add Close Window", so
            // the title inside the label is translated too.
            descriptor.title = QStringLiteral("关闭窗口");
            return descriptor;
        }()}))};
};

TEST_F(WorkspaceMenuItemsTest, EntriesAreTranslatedAndCarryTheirValues)
{
    EXPECT_EQ(WorkspaceMenuItems::window(false),
              (QList<WorkspaceMenuItem>{{QStringLiteral("Back to Its Place"), QStringLiteral("restore")},
                                        {QStringLiteral("Float"), QStringLiteral("float")},
                                        {QStringLiteral("Close Window"), QStringLiteral("close")}}));
    EXPECT_EQ(WorkspaceMenuItems::window(true)[1], (WorkspaceMenuItem{QStringLiteral("Dock"), QStringLiteral("dock")}));

    EXPECT_TRUE(WorkspaceMenuItems::addWindow(state).isEmpty());
    state.closePanel(QStringLiteral("B"));
    // The entry's value is the id of the closed panel; with both panels open the list was empty.
    const QList<WorkspaceMenuItem> closed{{QStringLiteral("Add Close Window"), QStringLiteral("B")}};
    EXPECT_EQ(WorkspaceMenuItems::addWindow(state), closed);

    state.savePreset(QStringLiteral("desk"));
    const QList<WorkspaceMenuItem> layout = WorkspaceMenuItems::layout(state);
    EXPECT_EQ(values(layout), test::names({"__default__", "__save__", "desk"}));
    EXPECT_EQ(layout[0].label, QStringLiteral("Restore Default Layout"));
    EXPECT_EQ(layout[2].label, QStringLiteral("Open: desk"));
}

TEST_F(WorkspaceMenuItemsTest, ChoicesRunTheirActionsAndUnknownValuesNothing)
{
    // B is closed before saving, so the preset holds one panel and can be told from the default
    // layout's two.
    state.closePanel(QStringLiteral("B"));
    state.savePreset(QStringLiteral("one panel"));
    int asked = 0;
    WorkspaceMenuItems::chooseLayout(state, QStringLiteral("__save__"), [&asked] { ++asked; });
    EXPECT_EQ(asked, 1);
    const qint64 revision = state.workspaceState().revision();
    WorkspaceMenuItems::chooseLayout(state, QStringLiteral("missing"), {});
    WorkspaceMenuItems::chooseWindow(state, QStringLiteral("A"), QStringLiteral("unknown"));
    // An unchanged revision shows that neither the unknown preset nor the unknown window action
    // altered the workspace.
    EXPECT_EQ(state.workspaceState().revision(), revision);

    WorkspaceMenuItems::chooseLayout(state, QStringLiteral("__default__"), {});
    EXPECT_EQ(state.openPanels().size(), 2);
    WorkspaceMenuItems::chooseLayout(state, QStringLiteral("one panel"), {});
    EXPECT_EQ(state.openPanels().size(), 1);

    state.dispose();
    // One panel is open at this point, so a close that still worked would leave none.
    WorkspaceMenuItems::chooseWindow(state, QStringLiteral("A"), QStringLiteral("close"));
    EXPECT_EQ(state.openPanels().size(), 1) << "a closed workspace ignores late choices";
}

} // namespace
} // namespace tavrin
