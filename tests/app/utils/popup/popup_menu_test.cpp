#include "app/utils/popup/popup_entry_corners.h"
#include "app/utils/popup/popup_menu_controller.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

TEST(PopupEntryCornersTest, RoundsTheOuterCornersOfTheRow)
{
    struct Case {
        int index;
        int count;
        PopupEntryCorners corners;
    };
    const Case cases[] = {
        {0, 1, {true, false}}, // a lone entry: left corners only
        {0, 2, {true, false}},  {1, 2, {false, true}},
        {0, 3, {true, false}},  {1, 3, {false, false}}, {2, 3, {false, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PopupEntryCorners::of(c.index, c.count), c.corners) << c.index << " of " << c.count;
}

class PopupMenuControllerTest : public ::testing::Test {
protected:
    VirtualClock clock;
    Clock::Override useClock{clock};
    PopupMenuController controller;
};

TEST_F(PopupMenuControllerTest, AnOutsidePressKeepsTheMenuClosedFor300Ms)
{
    ASSERT_TRUE(controller.showMenu());
    EXPECT_FALSE(controller.showMenu()) << "already open";
    controller.closeByOutsidePress();
    EXPECT_FALSE(controller.menuIsShowing().value());
    clock.advanceBy(299ms);
    EXPECT_FALSE(controller.showMenu());
    clock.advanceBy(1ms);
    EXPECT_TRUE(controller.showMenu());
    // A back navigation closes it without a block.
    controller.hideMenu();
    EXPECT_TRUE(controller.showMenu());
}

TEST_F(PopupMenuControllerTest, ChoosingClosesTheMenuBeforeTheAction)
{
    ASSERT_TRUE(controller.showMenu());
    bool openDuringAction = true;
    controller.choose([&] { openDuringAction = controller.menuIsShowing().value(); });
    EXPECT_FALSE(openDuringAction);
    EXPECT_FALSE(controller.blocked());
    EXPECT_TRUE(controller.showMenu());
}

} // namespace
} // namespace tavrin
