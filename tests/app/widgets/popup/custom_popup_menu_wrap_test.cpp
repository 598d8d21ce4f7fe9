/*
 * Drives the long-press menu around a message, from the press to the chosen action, and the
 * placing of its panel. The wrap tests send mouse events to the child widget and move a virtual
 * clock, so press times and the reopening block are exact and need no real waiting. The panel test
 * skips the wrap and passes anchor and screen rectangles straight to place(), so it does not
 * depend on the real display. Together they pin when the menu opens, what closes it and where it
 * sits.
 */
#include "app/widgets/popup/custom_popup_menu_wrap.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/popup/popup_menu_controller.h"
#include "app/widgets/popup/popup_menu_entry.h"
#include "app/widgets/popup/popup_menu_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainterPath>
#include <QTest>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class CustomPopupMenuWrapTest : public ::testing::Test {
protected:
    // Builds a shown wrap with numbered entries. The actions read the fixture's wrap when they
    // run, so the result has to be stored there before an entry is clicked.
    std::unique_ptr<CustomPopupMenuWrap> makeWrap(int entries)
    {
        QList<ItemModel> items;
        for (int i = 0; i < entries; ++i)
            items.append({QStringLiteral("Entry %1").arg(i), QIcon(), [this, i] {
                              chosen.append(i);
                              menuOpenDuringAction = wrap->controller().menuIsShowing().value();
                          }});
        auto made = std::make_unique<CustomPopupMenuWrap>(Qt::AlignRight, items, new QLabel(QStringLiteral("Hi")));
        // Lets show() lay the widget out and make it visible to Qt without a window appearing on
        // the display.
        made->setAttribute(Qt::WA_DontShowOnScreen);
        made->resize(400, 60);
        made->show();
        // An own message sits at the end of its line.
        EXPECT_EQ(made->child()->geometry().right(), made->width() - 1);
        return made;
    }

    // The button stays down while the clock moves by exactly the required time; releasing first
    // would make it a short press.
    void longPress()
    {
        QTest::mousePress(wrap->child(), Qt::LeftButton);
        clock.advanceBy(CustomPopupMenuWrap::longPress);
        QTest::mouseRelease(wrap->child(), Qt::LeftButton);
    }

    // Members are destroyed in reverse order: the wrap goes first, then the override, then the
    // clock it points to. Keep the clock on top.
    VirtualClock clock;
    Clock::Override useClock{clock};
    std::unique_ptr<CustomPopupMenuWrap> wrap;
    QList<int> chosen;
    // Starts as true, so a false afterwards can only come from an action that ran with the menu
    // closed.
    bool menuOpenDuringAction = true;
};

TEST_F(CustomPopupMenuWrapTest, RoundsTheFirstEntryLeftAndTheLastRight)
{
    struct Case {
        int entries;
        QList<PopupEntryCorners> corners;
    };
    // A single entry is rounded on the left only; being the last as well does not round its right
    // side.
    const Case cases[] = {{1, {{true, false}}}, {2, {{true, false}, {false, true}}}};
    for (const Case &c : cases) {
        wrap = makeWrap(c.entries);
        longPress();
        ASSERT_NE(wrap->menu(), nullptr);
        ASSERT_TRUE(wrap->menu()->isVisible());
        const QList<PopupMenuEntry *> &entries = wrap->menu()->entries();
        ASSERT_EQ(entries.size(), c.entries);
        for (int i = 0; i < c.entries; ++i) {
            EXPECT_EQ(entries.at(i)->corners(), c.corners.at(i)) << c.entries << " entries, entry " << i;
            // A rounded corner leaves its very corner out of the tap area.
            const QPainterPath area = entries.at(i)->tapArea();
            // The right edge of a QRectF made from a QRect lies at x + width, so for a width of 80
            // the right probe is at 79, still inside the entry. Each probe sits one pixel in from
            // its corner.
            const QRectF box(entries.at(i)->rect());
            EXPECT_EQ(area.contains(box.topLeft() + QPointF(1, 1)), !c.corners.at(i).left);
            EXPECT_EQ(area.contains(box.topRight() + QPointF(-1, 1)), !c.corners.at(i).right);
        }
        wrap->menu()->dismiss();
    }
}

TEST_F(CustomPopupMenuWrapTest, AShortPressOpensNothingAndChoosingClosesFirst)
{
    wrap = makeWrap(2);
    QTest::mousePress(wrap->child(), Qt::LeftButton);
    clock.advanceBy(400ms);
    QTest::mouseRelease(wrap->child(), Qt::LeftButton);
    // Long past the press time: the released press opened nothing.
    clock.advanceBy(1000ms);
    EXPECT_FALSE(wrap->controller().menuIsShowing().value());
    // There is no panel until the first opening. After a closing it stays and is merely hidden, as
    // the end of this test shows.
    EXPECT_EQ(wrap->menu(), nullptr);

    longPress();
    ASSERT_TRUE(wrap->menu() && wrap->menu()->isVisible());
    QTest::mouseClick(wrap->menu()->entries().at(1), Qt::LeftButton);
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_FALSE(menuOpenDuringAction);
    EXPECT_FALSE(wrap->menu()->isVisible());
}

TEST_F(CustomPopupMenuWrapTest, ClosingFromOutsideBlocksReopeningFor300Ms)
{
    wrap = makeWrap(1);
    longPress();
    ASSERT_TRUE(wrap->menu()->isVisible());
    // The window system hides a pop-up on a press outside it.
    wrap->menu()->hide();
    EXPECT_TRUE(wrap->controller().blocked());
    // Opens directly because longPress() would move the clock by more than 400 ms and so outlast
    // the block being tested.
    wrap->openMenu();
    EXPECT_FALSE(wrap->menu()->isVisible());
    // The block ends at exactly 300 ms, not one tick later.
    clock.advanceBy(300ms);
    wrap->openMenu();
    EXPECT_TRUE(wrap->menu()->isVisible());
}

TEST(PopupMenuPanelTest, SitsAboveWhenThereIsRoomAndWrapsWithinTheScreen)
{
    struct Case {
        const char *name;
        QRect anchor;
        QRect screen;
        int entries;
        bool above;
        bool wraps;
    };
    // The second anchor has just 20 px above it, so the panel goes below and starts at y = 20 + 40
    // = 60. In the other two it ends right above y = 400. Eight entries can't share one row on a
    // 200 px screen, where the panel may be 180 px wide at most.
    const Case cases[] = {
        {"room above", QRect(100, 400, 120, 40), QRect(0, 0, 800, 600), 3, true, false},
        {"at the top", QRect(100, 20, 120, 40), QRect(0, 0, 800, 600), 3, false, false},
        {"narrow screen", QRect(10, 400, 100, 40), QRect(0, 0, 200, 600), 8, true, true},
    };
    for (const Case &c : cases) {
        // Declared before the panel, which is given a reference to it, so it is destroyed after
        // the panel.
        PopupMenuController controller;
        QList<ItemModel> items;
        for (int i = 0; i < c.entries; ++i)
            items.append({QStringLiteral("Entry %1").arg(i), QIcon(), {}});
        PopupMenuPanel panel(items, controller, QString());
        panel.place(c.anchor, c.screen);
        EXPECT_EQ(panel.arrowBelow(), c.above) << c.name;
        EXPECT_LE(panel.width(), c.screen.width() - 20) << c.name;
        EXPECT_GE(panel.x(), c.screen.left() + PopupMenuPanel::margin) << c.name;
        // The arrow's tip touches the anchor.
        EXPECT_EQ(c.above ? panel.geometry().bottom() + 1 : panel.y(), c.above ? c.anchor.top() : c.anchor.bottom() + 1)
            << c.name;
        const auto &entries = panel.entries();
        // Different heights of the first and last entry mean more than one row.
        EXPECT_EQ(entries.first()->y() != entries.last()->y(), c.wraps) << c.name;
        for (const PopupMenuEntry *entry : entries)
            EXPECT_LE(entry->geometry().right(), panel.width() - 1) << c.name;
    }
}

} // namespace
} // namespace tavrin
