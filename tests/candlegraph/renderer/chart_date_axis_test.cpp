/*
 * Checks which grid lines of the date axis get a label, what time each label carries and where its
 * text is placed. Frames are laid out from generated candles, and the slots found for a 1000-wide
 * view are compared with a time and an x per line.
 */
#include "candlegraph/renderer/chart_date_axis.h"

#include "frame_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using test::frameCandles;
using test::laidOutFrame;

constexpr qint64 kFirst = 1704067200000;
constexpr qint64 kMinute = 60000;

TEST(ChartDateAxisTest, LinesBeyondTheVisibleCandlesHaveNoLabel)
{
    // 50 candles of 11 fill 550 of a 1000-wide view from its left edge.
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(50), ChartViewState{});

    // Lines stand every 250. 250 / 11 is 22.7, which falls in candle 22's slot, and 500 / 11 is
    // 45.5, in candle 45's; the line at 750 lies past 550.
    const std::vector<DateAxisSlot> expected{
        {kFirst, 0},
        {kFirst + 22 * kMinute, 250},
        {kFirst + 45 * kMinute, 500},
    };
    EXPECT_EQ(dateAxisSlots(frame, 1000), expected);
}

TEST(ChartDateAxisTest, LabelsNameTheNearestCandleUnderZoomAndScroll)
{
    ChartViewState view;
    view.zoomX = 2;
    view.scrollX = 100;
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(200), view);

    const std::vector<DateAxisSlot> labels = dateAxisSlots(frame, 1000);
    ASSERT_EQ(labels.size(), 5u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double lineX = 250.0 * static_cast<double>(i);
        EXPECT_EQ(labels[i].anchorX, lineX);
        const qint64 index = frame.indexOfTranslateX(frame.toChartX(lineX));
        EXPECT_EQ(labels[i].time, kFirst + index * kMinute) << i;
    }
    EXPECT_EQ(labels.back().time, kFirst + frame.stopIndex() * kMinute);
}

TEST(ChartDateAxisTest, ATimeViewportLabelsEveryLineAtItsShareOfTheSpan)
{
    ChartViewState view;
    view.xFrontPadding = 200;
    // A span of 1001 ms does not divide by 4: the times round to whole
    // milliseconds.
    view.timeViewport = ChartTimeViewport(1000, 2001, 1, 2);
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(3), view);

    // The padding of 200 leaves 800 for four steps of 200. Half the span gives 1500.5, which
    // rounds up to 1501. The times come from the viewport, as the candles lie far outside it.
    const std::vector<DateAxisSlot> expected{
        {1000, 0}, {1250, 200}, {1501, 400}, {1751, 600}, {2001, 800},
    };
    EXPECT_EQ(dateAxisSlots(frame, 1000), expected);
}

TEST(ChartDateAxisTest, AnEmptySeriesHasNoLabels)
{
    EXPECT_TRUE(dateAxisSlots(laidOutFrame(frameCandles(0), ChartViewState{}), 1000).empty());
}

// A label is centred on its line, then held between 0 and 1000 - 60 = 940: at 980 its left edge
// would be 950, so it becomes 940.
TEST(ChartDateAxisTest, LabelsStayInsideTheView)
{
    struct Case {
        double anchorX;
        double expectedLeft;
    };
    // A label 60 wide in a view 1000 wide.
    for (const Case &c : {Case{0, 0}, Case{20, 0}, Case{500, 470}, Case{980, 940}, Case{1000, 940}})
        EXPECT_DOUBLE_EQ(dateLabelLeft(c.anchorX, 60, 1000), c.expectedLeft) << c.anchorX;
}

} // namespace
} // namespace tavrin
