#include "candlegraph/renderer/chart_selection_boxes.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ChartSelectionBoxesTest, ThePriceBoxSitsAtTheEdgeOfTheSelectionsHalfAndPointsInwards)
{
    // A text 30 by 12 at y 100 on a view 1000 wide: half height 6 + 3.
    const SelectionBox right = crossPriceBox(true, 1000, 100, QSizeF(30, 12));
    EXPECT_EQ(right.outline, QPolygonF({{956, 100}, {959, 109}, {998, 109}, {998, 91}, {959, 91}, {956, 100}}));
    EXPECT_EQ(right.textTopLeft, QPointF(964, 94));

    const SelectionBox left = crossPriceBox(false, 1000, 100, QSizeF(30, 12));
    EXPECT_EQ(left.outline, QPolygonF({{1, 91}, {1, 109}, {40, 109}, {43, 100}, {40, 91}, {1, 91}}));
    EXPECT_EQ(left.textTopLeft, QPointF(6, 94));
}

TEST(ChartSelectionBoxesTest, TheDateBoxFollowsTheSelectionUntilAViewEdgeWouldCutIt)
{
    // A date 60 wide in a box 14 high on the band at 530 of a view 1000 wide.
    struct Case {
        const char *label;
        double x;
        double left;
        double textLeft;
    };
    const Case cases[] = {
        {"centred on the selection", 500, 465, 470},
        {"at the left edge it starts at 1", 20, 1, 6},
        {"just far enough from the left edge", 70, 35, 40},
        {"at the right edge it ends at the width less 1", 980, 929, 934},
        {"just far enough from the right edge", 930, 895, 900},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const SelectionBox box = crossDateBox(c.x, 1000, 530, 60, 14);
        EXPECT_EQ(box.outline.boundingRect(), QRectF(c.left, 530, 70, 14));
        EXPECT_EQ(box.textTopLeft, QPointF(c.textLeft, 530));
    }
}

TEST(ChartSelectionBoxesTest, TheLinePriceBoxFlipsAtTheRightEdgeAndStaysInsideThePane)
{
    // A text 40 by 12 gives a box 56 by 24; the main pane spans 30 to 330.
    const QRectF main(0, 30, 1000, 300);
    struct Case {
        const char *label;
        QPointF point;
        QRectF box;
    };
    const Case cases[] = {
        {"right of the point", {500, 200}, {514, 188, 56, 24}},
        {"still right when it ends at the width less 4", {926, 200}, {940, 188, 56, 24}},
        {"flipped left past it", {927, 200}, {857, 188, 56, 24}},
        {"kept 4 below the pane's top", {500, 35}, {514, 34, 56, 24}},
        {"kept 4 above the pane's bottom", {500, 329}, {514, 302, 56, 24}},
        {"kept 4 inside the view's left edge", {-100, 200}, {4, 188, 56, 24}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(linePriceLabelRect(c.point, QSizeF(40, 12), 1000, main), c.box);
    }
    // A view narrower than the box keeps it at 4.
    EXPECT_EQ(linePriceLabelRect({20, 200}, QSizeF(40, 12), 50, main).left(), 4);
}

} // namespace
} // namespace tavrin
