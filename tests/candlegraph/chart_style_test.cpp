/*
 * Checks a default-constructed chart style: four grid rows and columns, no date-time format set,
 * and a line width within its own minimum and maximum.
 */
#include "candlegraph/chart_style.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ChartStyleTest, DefaultsKeepTheRenderersInvariants)
{
    const ChartStyle style;
    EXPECT_EQ(style.gridRows, 4);
    EXPECT_EQ(style.gridColumns, 4);
    EXPECT_FALSE(style.dateTimeFormat);
    EXPECT_LE(style.minLineStrokeWidth, style.maxLineStrokeWidth);
    EXPECT_LE(style.minLineStrokeWidth, style.lineStrokeWidth);
    EXPECT_LE(style.lineStrokeWidth, style.maxLineStrokeWidth);
}

} // namespace
} // namespace tavrin
