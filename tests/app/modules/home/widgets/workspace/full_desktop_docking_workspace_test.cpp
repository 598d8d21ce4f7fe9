/*
 * Drives a real docking workspace window with synthetic mouse input and direct state calls, then
 * compares the resulting layout tree, widget geometry and stored JSON. The tests show a view over
 * a small tree of demo panels, whose content is a text editor, and change or read the layout
 * through the view's state object. Drag positions are mostly worked out in global coordinates,
 * because a dragged widget can move under the pointer. Saving is timed by a virtual clock, so its
 * delay passes only when a test advances that clock. Several tests process pending Qt events
 * before they look at rebuilt frames.
 */
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/modules/home/view_models/workspace/dock_tree_edits.h"
#include "app/modules/home/widgets/workspace/dock_drag_strip.h"
#include "app/modules/home/widgets/workspace/dock_drop_preview.h"
#include "app/modules/home/widgets/workspace/dock_empty_card.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/dock_resize_grip.h"
#include "app/modules/home/widgets/workspace/dock_split_view.h"
#include "app/modules/home/widgets/workspace/dock_splitter.h"
#include "app/modules/home/widgets/workspace/dock_tab.h"
#include "app/modules/home/widgets/workspace/panel_build_context.h"
#include "app/modules/home/widgets/workspace/preset_name_dialog.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/modules/home/view_models/workspace/docking_workspace_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::leaf;
using test::split;
using test::tabs;

// A demo content type whose panels are text editors with many lines.
PanelContentDescriptor editorDescriptor()
{
    PanelContentDescriptor descriptor = test::demoDescriptor(test::demoType());
    descriptor.builder = [](PanelBuildContext &context, const PanelInstanceState &) -> QObject * {
        auto *editor = new QPlainTextEdit;
        QStringList lines;
        // The panel id begins each line, so editors of different panels hold different text, and
        // 200 lines leave the scroll bar room to move.
        for (int i = 0; i < 200; ++i)
            lines.append(context.panelId() + QStringLiteral(" line ") + QString::number(i));
        editor->setPlainText(lines.join(QLatin1Char('\n')));
        return editor;
    };
    return descriptor;
}

class DockingWorkspaceViewTest : public ::testing::Test {
protected:
    // Builds and shows the view, replacing an earlier one. The panels list names what the
    // definition offers, while hidden lists those kept out of the layout from the start. The store
    // is shared with the fixture, so a test can read back what the view has written.
    void open(DockNodePtr layout, test::Names panels, QSize size = {1200, 760}, QStringList hidden = {})
    {
        FullDesktopDockingWorkspaceOptions options{
            {test::demoDefinition(QStringLiteral("demo"), test::names(panels), std::move(layout)),
             test::demoRegistry({editorDescriptor()}), std::move(hidden), store}};
        view = std::make_unique<FullDesktopDockingWorkspace>(std::move(options));
        view->resize(size);
        view->show();
        // Showing posts layout and paint events; running them here gives the frames their real
        // geometry before a test measures them.
        QCoreApplication::processEvents();
    }

    // The reference belongs to the current view and must not be kept across another open().
    FullDesktopDockingWorkspaceState &state() { return view->state(); }
    // Walks the docked tree only, so a floating panel is missing from this list. The order is that
    // of the layout, which lets the tests check position as well as presence.
    QStringList docked() { return DockLayoutEngine::panelIds(state().workspaceState().tree()); }
    QWidget *content(const char *id) { return view->panelContent(QString::fromLatin1(id)); }

    // A primary-button drag between two points of the view.
    void dragOnView(QWidget *from, QPoint start, QPoint end)
    {
        // The events go to the pressed widget for the whole drag, even when the pointer is far
        // outside it, as they do under Qt's implicit mouse grab. The global start is taken once,
        // and each local point is computed afresh from it in case the widget moves. Steps of 10
        // and 20 pixels lead the pointer away from the press before it jumps to the target.
        QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, start);
        const QPoint global = from->mapToGlobal(start);
        for (const QPoint step : {QPoint(10, 0), QPoint(20, 0)})
            QTest::mouseMove(from, from->mapFromGlobal(global + step));
        const QPoint target = view->mapToGlobal(end);
        QTest::mouseMove(from, from->mapFromGlobal(target));
        QTest::mouseRelease(from, Qt::LeftButton, Qt::NoModifier, from->mapFromGlobal(target));
        QCoreApplication::processEvents();
    }

    // Declaration order matters here: the override refers to the clock, and the view is destroyed
    // first, while the override and the store still exist.
    VirtualClock clock;
    Clock::Override useClock{clock};
    std::shared_ptr<test::MemoryWorkspaceStore> store = std::make_shared<test::MemoryWorkspaceStore>();
    std::unique_ptr<FullDesktopDockingWorkspace> view;
};

// The view is 1006 pixels wide and the panels share 1000 of them, the other 6 going to the
// splitter. Starting at 0.5, a drag of 400 pixels asks for 0.9 but stops at 0.78, which leaves B
// 220 pixels; the opposite drag asks for 0.1 and stops at 0.22, which leaves A the same 220.
TEST_F(DockingWorkspaceViewTest, SplitterDragStopsAtTheMinimumsAndIsSavedAfterTheQuietTime)
{
    open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")), {"A", "B"}, {1006, 760});
    // Lets timers started by opening run out, so the delay measured below belongs to the drag.
    clock.advanceBy(1s);
    auto *splitter = view->findChild<DockSplitter *>(QStringLiteral("dock-splitter-s"));
    ASSERT_TRUE(splitter);
    // Kept in global coordinates because the splitter moves with the ratio, which would shift the
    // meaning of a local point between the two steps.
    const QPoint start = splitter->mapToGlobal(QPoint(3, 300));
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(3, 300));
    struct Step {
        int dx;
        double ratio;
        int firstWidth;
    };
    // Both offsets count from the press and not from the previous step, so the second one swings
    // the pointer 800 pixels back.
    const Step steps[] = {{400, 0.78, 780}, {-400, 0.22, 220}};
    for (const Step &step : steps) {
        QTest::mouseMove(splitter, splitter->mapFromGlobal(start + QPoint(step.dx, 0)));
        EXPECT_DOUBLE_EQ(state().workspaceState().tree()->asSplit()->ratio(), step.ratio);
        EXPECT_EQ(view->frameOf(QStringLiteral("A"))->width(), step.firstWidth);
    }
    // Releases where the last move ended, so the release itself asks for no new ratio.
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, splitter->mapFromGlobal(start - QPoint(400, 0)));
    // The quiet time is 250 ms: at 249 the store must not hold the new ratio yet, and one more
    // millisecond writes it. The first check also passes when nothing has been stored at all.
    clock.advanceBy(249ms);
    EXPECT_NE(store->read(view->storageKey()).toObject().value(u"tree").asObject().value(u"ratio"),
              JsonValue(JsonNumber::fromDouble(0.22)));
    clock.advanceBy(1ms);
    EXPECT_EQ(store->read(view->storageKey()).toObject().value(u"tree").asObject().value(u"ratio"),
              JsonValue(JsonNumber::fromDouble(0.22)));
}

// The moves run in sequence, each on the layout left by the one before. The same editor object
// must survive them all, since a rebuilt one would lose its scroll position even if its text were
// equal.
TEST_F(DockingWorkspaceViewTest, ContentKeepsItsWidgetTextAndScrollThroughEveryMove)
{
    open(split("s", DockAxis::horizontal, 0.5, leaf("A"), split("t", DockAxis::vertical, 0.5, leaf("B"), leaf("C"))),
         {"A", "B", "C"});
    auto *editor = qobject_cast<QPlainTextEdit *>(content("A"));
    ASSERT_TRUE(editor);
    const QString text = editor->toPlainText();
    // A value other than zero is needed, because a newly made editor would start at the top and
    // pass a check against zero.
    editor->verticalScrollBar()->setValue(50);
    struct Move {
        const char *name;
        std::function<void(FullDesktopDockingWorkspaceState &)> run;
    };
    const Move moves[] = {
        {"into tabs", [](auto &s) { s.dockPanel(QStringLiteral("A"), DropPreview{DropZone::center, {}, QStringLiteral("B")}); }},
        {"select another tab", [](auto &s) {
             // Docking A onto B emptied the first side of the root split, so that split collapsed
             // and the vertical one became the root. Its first side is now the tab group of B and
             // A.
             const auto *group = s.workspaceState().tree()->asSplit()->first()->asTabs();
             s.selectTab(group->id(), QStringLiteral("B"));
         }},
        {"split beside", [](auto &s) { s.dockPanel(QStringLiteral("A"), DropPreview{DropZone::left, {}, QStringLiteral("C")}); }},
        {"float", [](auto &s) { s.floatPanel(QStringLiteral("A")); }},
        {"dock", [](auto &s) { s.dockPanel(QStringLiteral("A")); }},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.name);
        // The revision must grow with each move; otherwise a move that was ignored would pass the
        // checks below without testing anything.
        const qint64 revision = state().workspaceState().revision();
        move.run(state());
        QCoreApplication::processEvents();
        EXPECT_GT(state().workspaceState().revision(), revision);
        EXPECT_EQ(content("A"), editor);
        EXPECT_EQ(editor->toPlainText(), text);
        EXPECT_EQ(editor->verticalScrollBar()->value(), 50);
        // The editor stays inside the view's window even while its panel floats, so it never
        // becomes a top-level window of its own.
        EXPECT_EQ(editor->window(), view.get());
        // Selecting B puts A behind it in the group, so A's visibility and size are not checked
        // for that one move.
        if (std::string(move.name) != "select another tab") {
            // Drawing lays out every pending frame, also retired ones.
            view->grab();
            EXPECT_TRUE(editor->isVisible());
            // The size bounds catch an editor that was moved to a new frame but never laid out
            // there.
            EXPECT_GT(editor->width(), 150);
            EXPECT_GT(editor->height(), 150);
        }
    }
}

TEST_F(DockingWorkspaceViewTest, TabDraggedWithinItsGroupMovesToThePointersShare)
{
    open(split("s", DockAxis::horizontal, 0.5, leaf("A"), tabs("g", {"B", "C", "D", "E"}, "B")),
         {"A", "B", "C", "D", "E"});
    auto *tab = view->findChild<DockTab *>(QStringLiteral("dock-tab-E"));
    ASSERT_TRUE(tab);
    // B is the active tab, so its frame stands for the whole group and gives the rectangle that
    // the share is measured in.
    DockPanelFrame *frame = view->frameOf(QStringLiteral("B"));
    const QRect group(frame->mapTo(view.get(), QPoint(0, 0)), frame->size());
    dragOnView(tab, QPoint(10, 10), QPoint(group.left() + int(0.3 * group.width()), group.center().y()));
    const TabDockNode *node = DockTreeEdits::findTabGroup(state().workspaceState().tree(), QStringLiteral("g"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->panelIds(), test::names({"B", "E", "C", "D"}));
    EXPECT_TRUE(view->dropPreview()->isHidden());
}

// A is dragged to x 1190 in a view 1200 wide, close to the right edge of B. The preview must cover
// the right half of B, and the drop must put A there.
TEST_F(DockingWorkspaceViewTest, DraggingShowsAPointerTransparentPreviewAndDropsBesideTheTarget)
{
    open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")), {"A", "B"});
    DockPanelFrame *frame = view->frameOf(QStringLiteral("A"));
    QWidget *grip = frame->dragHandle();
    ASSERT_TRUE(grip);
    const QPoint start = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, start);
    // A first move of 20 pixels starts the drag; the second goes to the target. The button stays
    // down so the preview can be examined in mid-drag.
    QTest::mouseMove(grip, start + QPoint(20, 0));
    QTest::mouseMove(grip, grip->mapFromGlobal(view->mapToGlobal(QPoint(1190, 400))));
    DockDropPreview *preview = view->dropPreview();
    EXPECT_TRUE(preview->isVisible());
    // Without this attribute the preview would itself take the mouse events meant for what lies
    // under it.
    EXPECT_TRUE(preview->testAttribute(Qt::WA_TransparentForMouseEvents));
    DockPanelFrame *target = view->frameOf(QStringLiteral("B"));
    const QRect b(target->mapTo(view.get(), QPoint(0, 0)), target->size());
    EXPECT_EQ(preview->geometry(), QRectF(b.left() + b.width() / 2.0, 0, b.width() / 2.0, 760).toRect());
    EXPECT_EQ(preview->shownLabel(), fullDesktopText(QStringLiteral("停靠到右侧")));
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, grip->mapFromGlobal(view->mapToGlobal(QPoint(1190, 400))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->isHidden());
    EXPECT_EQ(docked(), test::names({"B", "A"}));
    // Taking A out collapses split s to B alone, and the drop then wraps B and A in a new split,
    // so the root must carry a different id.
    EXPECT_NE(state().workspaceState().tree()->asSplit()->id(), QStringLiteral("s"));
}

TEST_F(DockingWorkspaceViewTest, FloatingFramesAreDrawnAtTheirBoundsWithAGripAndDockedOnesWithout)
{
    open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")), {"A", "B"});
    EXPECT_FALSE(view->frameOf(QStringLiteral("A"))->resizeGrip());
    state().floatPanel(QStringLiteral("A"));
    QCoreApplication::processEvents();
    // Looked up again after the change, because the frame that showed A while docked need not be
    // the one that shows it floating.
    DockPanelFrame *floating = view->frameOf(QStringLiteral("A"));
    ASSERT_TRUE(floating);
    EXPECT_TRUE(floating->spec().floating);
    EXPECT_EQ(floating->geometry(), QRect(396, 190, 420, 320));
    ASSERT_TRUE(floating->resizeGrip());
    EXPECT_TRUE(floating->graphicsEffect());
    EXPECT_EQ(floating->parentWidget(), view.get()) << "floating windows are children over the tree";

    // The corner grip resizes in place.
    DockResizeGrip *grip = floating->resizeGrip();
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    QTest::mouseMove(grip, grip->mapFromGlobal(grip->mapToGlobal(QPoint(9, 9)) + QPoint(40, 30)));
    // No point is given, so QTest releases at the middle of the grip. The size must still be the
    // one set by the move: 420 + 40 by 320 + 30, with the top left corner unchanged.
    QTest::mouseRelease(grip, Qt::LeftButton);
    EXPECT_EQ(view->frameOf(QStringLiteral("A"))->geometry(), QRect(396, 190, 460, 350));
}

// The card is reached in two ways: first with both panels hidden through the options, then by
// closing both. Its button must bring back the default tree in its original order.
TEST_F(DockingWorkspaceViewTest, EmptyWorkspaceOffersTheDefaultLayout)
{
    open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")), {"A", "B"}, {1200, 760}, test::names({"A", "B"}));
    EXPECT_TRUE(view->emptyCard()->isVisible());
    // An empty hidden list lets both panels return to the layout, which takes the card away.
    view->updateOptions(test::demoRegistry({editorDescriptor()}), {});
    EXPECT_FALSE(view->emptyCard()->isVisible());

    state().closePanel(QStringLiteral("A"));
    state().closePanel(QStringLiteral("B"));
    ASSERT_TRUE(view->emptyCard()->isVisible());
    view->emptyCard()->restoreButton()->click();
    EXPECT_EQ(docked(), test::names({"A", "B"}));
    EXPECT_FALSE(view->emptyCard()->isVisible());
}

// Builds its options by hand, since open() has no parameter for a header or for side panels. S is
// the side panel, so the header spans only the column of A and B.
TEST_F(DockingWorkspaceViewTest, ContentHeaderStandsOnceAboveTheNonSidePanels)
{
    auto *header = new QWidget;
    header->setFixedHeight(40);
    FullDesktopDockingWorkspaceOptions options{
        {test::demoDefinition(QStringLiteral("demo"), test::names({"S", "A", "B"}),
                              split("o", DockAxis::horizontal, 0.25, leaf("S"),
                                    split("i", DockAxis::vertical, 0.5, leaf("A"), leaf("B")))),
         test::demoRegistry({editorDescriptor()}), {}, store}};
    options.contentHeader = header;
    options.sidePanelIds = test::names({"S"});
    view = std::make_unique<FullDesktopDockingWorkspace>(std::move(options));
    view->resize(1200, 760);
    view->show();
    QCoreApplication::processEvents();
    // Gives a widget's rectangle in view coordinates, so widgets with different parents can be
    // compared.
    const auto at = [this](QWidget *widget) { return QRect(widget->mapTo(view.get(), QPoint(0, 0)), widget->size()); };
    const QRect side = at(view->frameOf(QStringLiteral("S")));
    const QRect bar = at(header);
    EXPECT_EQ(side.top(), 0) << "side panels stand beside the header";
    EXPECT_EQ(bar.top(), 0);
    EXPECT_GE(bar.left(), side.right());
    // QRect::right() is left + width - 1, so 1199 is the last pixel column of a view 1200 wide.
    EXPECT_EQ(bar.right(), 1199);
    EXPECT_EQ(at(view->frameOf(QStringLiteral("A"))).top(), 40);

    // Side panels alone stand without it; an empty layout keeps it.
    state().closePanel(QStringLiteral("A"));
    state().closePanel(QStringLiteral("B"));
    // isVisibleTo() asks whether the header would show if the view did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(header->isVisibleTo(view.get()));
    state().closePanel(QStringLiteral("S"));
    EXPECT_TRUE(header->isVisibleTo(view.get()));
}

// Each menu is requested again after a change, because its entries reflect the state at the time
// of the call. The calls return the menu without waiting for a choice, which lets the test trigger
// entries directly.
TEST_F(DockingWorkspaceViewTest, MenusActOnTheStateOfTheMomentTheyOpen)
{
    open(split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B")), {"A", "B"});
    // With both panels docked there is nothing to add; closing B leaves exactly one entry, which
    // puts it back.
    EXPECT_TRUE(view->showAddWindowMenu(QPoint(0, 0))->actions().isEmpty());
    state().closePanel(QStringLiteral("B"));
    QMenu *add = view->showAddWindowMenu(QPoint(0, 0));
    ASSERT_EQ(add->actions().size(), 1);
    add->actions().first()->trigger();
    EXPECT_EQ(docked(), test::names({"A", "B"}));

    QMenu *window = view->showWindowMenu(QStringLiteral("A"), false, QPoint(0, 0));
    ASSERT_EQ(window->actions().size(), 3);
    // The middle entry switches with the panel's place, floating a docked panel and docking a
    // floating one. Expected labels go through fullDesktopText, so they follow the text lookup and
    // not a fixed translation.
    EXPECT_EQ(window->actions()[1]->text(), fullDesktopText(QStringLiteral("浮动")));
    window->actions()[1]->trigger();
    ASSERT_EQ(state().floating().size(), 1);
    QMenu *floatingMenu = view->showWindowMenu(QStringLiteral("A"), true, QPoint(0, 0));
    EXPECT_EQ(floatingMenu->actions()[1]->text(), fullDesktopText(QStringLiteral("停靠")));
    floatingMenu->actions()[1]->trigger();
    EXPECT_TRUE(state().floating().isEmpty());

    // A blank name saves nothing; blanks around a name are dropped.
    for (const char *typed : {"   ", "  mine  "}) {
        view->askPresetName();
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(view.get());
        ASSERT_TRUE(route);
        route->findChild<QLineEdit *>(PresetNameDialog::fieldName())->setText(QString::fromLatin1(typed));
        QTest::mouseClick(route->findChild<QPushButton *>(PresetNameDialog::saveButtonName()), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QMenu *layout = view->showLayoutMenu(QPoint(0, 0));
    // Only the trimmed name was saved, so a single saved layout follows the two fixed entries.
    ASSERT_EQ(layout->actions().size(), 3);
    EXPECT_EQ(layout->actions()[2]->text(), fullDesktopText(QStringLiteral("打开：")) + QStringLiteral("mine"));
    // A is closed after the menu opened, and the entry must still restore the saved tree with both
    // panels. Opening a saved layout does not add another one.
    state().closePanel(QStringLiteral("A"));
    layout->actions()[2]->trigger();
    EXPECT_EQ(docked(), test::names({"A", "B"}));
    EXPECT_EQ(state().savedLayouts().size(), 1);
}

} // namespace
} // namespace tavrin
