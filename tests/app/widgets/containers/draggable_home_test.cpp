/*
 * Scrolls a 600 by 1000 page and checks how its bar shrinks, collapses and fades. The fixture
 * builds the page under a virtual clock, scrollTo moves the vertical scroll bar, and the tests
 * then read the bar and the collapse state. Fades move on only when a test advances the clock, so
 * their halfway values can be checked.
 */
#include "app/widgets/containers/draggable_home.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/containers/draggable_home_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class DraggableHomeTest : public ::testing::Test {
protected:
    DraggableHomeTest()
    {
        // Five times the window's width, which gives the horizontal scroll bar the range of over
        // 1000 that the sideways test needs.
        carousel->setMinimumWidth(3000);
        home = std::make_unique<DraggableHome>(DraggableHome::Settings{
            leading, new QLabel(QStringLiteral("Profile")), 0.4, new QWidget, {new QLabel(QStringLiteral("row")), carousel}});
        home->setAttribute(Qt::WA_DontShowOnScreen);
        home->resize(600, 1000);
        home->show();
    }

    void scrollTo(int offset) { home->scrollArea()->verticalScrollBar()->setValue(offset); }

    // Members are built in this order, so the override is in place before the constructor body
    // creates the page, and the page is destroyed before the clock.
    VirtualClock clock;
    Clock::Override useClock{clock};
    QWidget *leading = new QLabel(QStringLiteral("<"));
    QWidget *carousel = new QWidget;
    std::unique_ptr<DraggableHome> home;
};

TEST_F(DraggableHomeTest, CollapsesPast304OnAThousandHighScreenAndFadesTheTitle)
{
    DraggableHomeBar *bar = home->bar();
    // The filler lets the page scroll 400 + (1000 - 76) - 1000 = 324, past the threshold.
    ASSERT_EQ(home->scrollArea()->verticalScrollBar()->maximum(), 324);
    EXPECT_EQ(bar->height(), 400);
    // The bar loses one pixel per pixel scrolled, 400 - 304 = 96, and 304 itself still counts as
    // expanded.
    scrollTo(304);
    EXPECT_FALSE(home->collapse().collapsed().value());
    EXPECT_FALSE(bar->leadingShown());
    EXPECT_EQ(bar->height(), 96);

    scrollTo(305);
    EXPECT_TRUE(home->collapse().collapsed().value());
    EXPECT_TRUE(bar->leadingShown());
    EXPECT_EQ(bar->height(), 95);
    clock.advanceBy(50ms);
    EXPECT_GT(bar->titleOpacity(), 0.2);
    EXPECT_LT(bar->titleOpacity(), 0.8);
    clock.advanceBy(50ms);
    EXPECT_DOUBLE_EQ(bar->titleOpacity(), 1);

    scrollTo(324);
    EXPECT_EQ(bar->height(), 76) << "pinned at the collapsed height";
    scrollTo(200);
    EXPECT_FALSE(bar->leadingShown());
    clock.advanceBy(100ms);
    EXPECT_DOUBLE_EQ(bar->titleOpacity(), 0);
    // One rebuild for collapsing and one for expanding; the scroll from 305 to 324 crosses nothing
    // and adds none.
    EXPECT_EQ(bar->rebuildCount(), 2);
}

TEST_F(DraggableHomeTest, AHorizontalScrollChangesNothing)
{
    QScrollBar *across = home->scrollArea()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 1000);
    across->setValue(1000);
    EXPECT_EQ(across->value(), 1000);
    EXPECT_FALSE(home->collapse().collapsed().value());
    EXPECT_EQ(home->bar()->rebuildCount(), 0);
    EXPECT_EQ(home->bar()->height(), 400);
}

} // namespace
} // namespace tavrin
