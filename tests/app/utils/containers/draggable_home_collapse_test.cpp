/*
 * Checks when a scrolled page header counts as collapsed: the vertical offset must exceed the
 * screen height times the fraction, less 96. Horizontal scrolling leaves the flag alone, and
 * subscribers hear changes only.
 */
#include "app/utils/containers/draggable_home_collapse.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

struct CollapseCase {
    const char *name;
    double screenHeight;
    double fraction;
    Qt::Orientation axis;
    double offset;
    bool collapsed;
};

TEST(DraggableHomeCollapseTest, CollapsesPastTheExpandedHeaderLessNinetySix)
{
    // For 1000 and 0.4 the threshold is 400 - 96 = 304, and 304 itself is not past it. With 0.32
    // it is 224, so 225 collapses. With a height of 200 it is 80 - 96 = -16, so offset 0 is
    // already past it.
    const CollapseCase cases[] = {
        {"at the threshold", 1000, 0.4, Qt::Vertical, 304, false},
        {"just past it", 1000, 0.4, Qt::Vertical, 304.5, true},
        {"well past it", 1000, 0.4, Qt::Vertical, 305, true},
        {"horizontal, far", 1000, 0.4, Qt::Horizontal, 5000, false},
        {"group page fraction", 1000, 0.32, Qt::Vertical, 225, true},
        {"header below 96, at the top", 200, 0.4, Qt::Vertical, 0, true},
    };
    for (const CollapseCase &c : cases) {
        DraggableHomeCollapse collapse(c.fraction);
        collapse.setScreenHeight(c.screenHeight);
        collapse.onScroll(c.axis, c.offset);
        EXPECT_EQ(collapse.collapsed().value(), c.collapsed) << c.name;
    }
    DraggableHomeCollapse profile(0.4);
    profile.setScreenHeight(1000);
    EXPECT_DOUBLE_EQ(profile.expandedHeight(), 400);
    EXPECT_DOUBLE_EQ(profile.collapseOffset(), 304);
}

TEST(DraggableHomeCollapseTest, WritesTheFlagOnlyWhenItChanges)
{
    DraggableHomeCollapse collapse(0.4);
    collapse.setScreenHeight(1000);
    std::vector<bool> heard;
    const Subscription subscription = collapse.collapsed().subscribe([&](bool value) { heard.push_back(value); });
    // A horizontal carousel in the body scrolls between the vertical steps.
    for (const double offset : {0.0, 120.0, 305.0, 600.0, 420.0}) {
        // The flag turns true at 305 and stays so through 600 and 420; the later 304 turns it
        // false. The horizontal offsets of 0 in between must not reset it.
        collapse.onScroll(Qt::Vertical, offset);
        collapse.onScroll(Qt::Horizontal, 0);
    }
    collapse.onScroll(Qt::Vertical, 304);
    collapse.onScroll(Qt::Vertical, 0);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace tavrin
