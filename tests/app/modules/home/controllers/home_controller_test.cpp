/*
 * Tests the home page controller and the choice of home face. The controller keeps the page index
 * whether or not a page view is attached, and passes changes to the view's callback just while it
 * is. The face depends on the window width first and on the desktop mode after that.
 */
#include "app/modules/home/controllers/home_controller.h"

#include "app/modules/home/controllers/home_face.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

TEST(HomeControllerTest, ChangePageSetsTheIndexAndJumpsOnlyAnAttachedPageView)
{
    HomeController controller;
    std::vector<int> jumps;
    controller.changePage(2);
    EXPECT_EQ(controller.pageIndex()(), 2);
    controller.attachPageView([&jumps](int index) { jumps.push_back(index); });
    controller.changePage(3);
    controller.detachPageView();
    controller.changePage(1);
    EXPECT_EQ(controller.pageIndex()(), 1);
    // Page 2 came before the view was attached and isn't replayed, and page 1 came after it was
    // detached.
    EXPECT_EQ(jumps, std::vector<int>{3});
    // The desktop market index is separate: setting it leaves the page index at 1.
    controller.changeDesktopMarket(4);
    EXPECT_EQ(controller.desktopMarketIndex()(), 4);
    EXPECT_EQ(controller.pageIndex()(), 1);
}

TEST(HomeFaceTest, TheWidthChoosesFirstThenTheMode)
{
    struct Case {
        qreal width;
        DesktopUiMode mode;
        HomeFace face;
    };
    // 960 itself counts as wide, and 959.9 isn't rounded up to it. Below that the mode has no
    // effect.
    const Case cases[] = {
        {959, DesktopUiMode::full, HomeFace::compact},       {959.9, DesktopUiMode::simple, HomeFace::compact},
        {960, DesktopUiMode::simple, HomeFace::standardShell}, {960, DesktopUiMode::full, HomeFace::fullDesktop},
        {1920, DesktopUiMode::simple, HomeFace::standardShell},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(homeFaceFor(c.width, c.mode), c.face);
    }
}

} // namespace
} // namespace tavrin
