#include "candlegraph/renderer/chart_paint_area.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

TEST(ChartPaintArea, AColumnOfTheViewIsNoWholeViewAndReachesOnlyWhatMeetsIt)
{
    const QRectF view(0, 0, 1000, 500);
    const ChartPaintArea column(QRegion(QRect(900, 0, 40, 480)), view);
    EXPECT_FALSE(column.isWhole());
    EXPECT_TRUE(column.reaches(QRectF(920, 100, 2, 2)));
    // The anti-aliased fringe of a rectangle just left of the column meets it.
    EXPECT_TRUE(column.reaches(QRectF(880, 100, 18, 10)));
    EXPECT_FALSE(column.reaches(QRectF(100, 100, 50, 50)));
    EXPECT_FALSE(column.reaches(QRectF(920, 490, 10, 10)));
    EXPECT_TRUE(column.reachesRows(482, 500));
    EXPECT_FALSE(column.reachesRows(495, 500));
    // A rectangle that is no number may be anywhere.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(column.reaches(QRectF(nan, 0, 1, 1)));
    EXPECT_FALSE(column.reaches(QRectF(-1e300, 0, 1e10, 1)));

    // Regions that hold the view, in one piece or several, are the view.
    EXPECT_TRUE(ChartPaintArea().isWhole());
    EXPECT_TRUE(ChartPaintArea(QRegion(QRect(-5, -5, 1100, 600)), view).isWhole());
    EXPECT_TRUE(ChartPaintArea(QRegion(QRect(0, 0, 600, 500)) + QRect(600, 0, 400, 500), view).isWhole());
    EXPECT_FALSE(ChartPaintArea(QRegion(QRect(0, 0, 1000, 499)), view).isWhole());
}

} // namespace
} // namespace tavrin
