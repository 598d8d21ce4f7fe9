/*
 * Checks the placement of the first window as a plain table of free screen areas and the
 * rectangles they must give.
 */
#include "app/widgets/shell/initial_window_geometry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(InitialWindowGeometryTest, TheWindowTakesThePreferredSizeOrTheWholeFreeAreaCentredInIt)
{
    struct Case {
        const char *name;
        QRect available;
        QRect expected;
    };
    // Each side shrinks on its own and the rest is halved: under the panel x is (1920 - 1440) / 2
    // = 240 and y is 40 + (1040 - 900) / 2 = 110.
    const Case cases[] = {
        {"large screen", QRect(0, 0, 2560, 1440), QRect(560, 270, 1440, 900)},
        {"full HD under a top panel", QRect(0, 40, 1920, 1040), QRect(240, 110, 1440, 900)},
        {"second screen to the right", QRect(1920, 0, 1920, 1080), QRect(2160, 90, 1440, 900)},
        {"small laptop", QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)},
        {"narrow but tall", QRect(0, 0, 1024, 1280), QRect(0, 190, 1024, 900)},
        {"no screen known", QRect(), QRect(0, 0, 1440, 900)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InitialWindowGeometry::on(c.available), c.expected) << c.name;
}

} // namespace
} // namespace tavrin
