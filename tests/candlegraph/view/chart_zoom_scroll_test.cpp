/*
 * Checks the scroll and zoom arithmetic of ChartZoomScroll as plain functions: dragScroll,
 * minTranslate and wheelZoom take numbers and give numbers back. Where a result has to match what
 * is painted, a frame laid out from a ChartViewState serves as the reference. The series compared
 * with such a frame repeats its candle count and front padding, so the two descriptions have to
 * change together.
 */
#include "candlegraph/view/chart_zoom_scroll.h"

#include "candlegraph/renderer/frame_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

using test::frameCandles;
using test::laidOutFrame;

TEST(ChartZoomScrollTest, DragsStayWithinTheHistory)
{
    struct Case {
        const char *label;
        double scrollX;
        double delta;
        double zoomX;
        double maxScroll;
        double expected;
    };
    // The result is scrollX + delta / zoomX, held within 0 and maxScroll. At zoom 2 that is 100 +
    // 50 / 2 = 125; past the newest end 10 - 500 = -490 becomes 0.
    const Case cases[] = {
        {"a drag right shows older candles", 100, 50, 1, 1305.5, 150},
        {"a drag left shows newer ones", 100, -50, 1, 1305.5, 50},
        {"zoom 2 halves the chart-space move", 100, 50, 2, 1305.5, 125},
        {"zoom 0.5 doubles it", 100, 50, 0.5, 1305.5, 200},
        {"past the newest end stops at 0", 10, -500, 1, 1305.5, 0},
        {"past the oldest end stops at the limit", 1300, 500, 1, 1305.5, 1305.5},
        {"a series that fits does not scroll", 0, 300, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_DOUBLE_EQ(ChartZoomScroll::dragScroll(c.scrollX, c.delta, c.zoomX, c.maxScroll), c.expected);
    }
}

TEST(ChartZoomScrollTest, MinTranslateAgreesWithThePaintersFrame)
{
    // Counts of 0 and 1 cover an empty chart and one far narrower than the view; 0.5 and 2.2 are
    // the limits at which wheelZoom stops.
    for (const int count : {0, 1, 50, 200, 1000}) {
        for (const double zoom : {0.5, 1.0, 2.2}) {
            SCOPED_TRACE(testing::Message() << count << " candles at zoom " << zoom);
            ChartViewState view;
            view.zoomX = zoom;
            view.xFrontPadding = 100;
            const ChartFrameGeometry frame = laidOutFrame(frameCandles(count), view);
            const ChartZoomScroll::Series series{1000, static_cast<double>(count), 11, 100};
            EXPECT_DOUBLE_EQ(ChartZoomScroll::minTranslate(series, zoom), frame.getMinTranslateX());
        }
    }
}

TEST(ChartZoomScrollTest, OneWheelNotchScalesTheZoomByEToTheMinusTenth)
{
    const ChartZoomScroll::Series series{1000, 200, 11, 100};
    struct Case {
        const char *label;
        double zoomX;
        double dy;
        std::optional<double> expected;
    };
    // The zoom is multiplied by exp(-dy / 1000) and then clamped: 0.6 * exp(-1) is about 0.22 and
    // becomes 0.5, 2.0 * exp(1) is about 5.44 and becomes 2.2.
    const Case cases[] = {
        {"scrolling down zooms out", 1, 100, std::exp(-0.1)},
        {"scrolling up zooms in", 1, -100, std::exp(0.1)},
        {"a big step stops at the smallest zoom", 0.6, 1000, 0.5},
        {"a big step stops at the largest zoom", 2.0, -1000, 2.2},
        {"at the smallest zoom a step out changes nothing", 0.5, 100, std::nullopt},
        {"at the largest zoom a step in changes nothing", 2.2, -100, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto zoomed = ChartZoomScroll::wheelZoom(series, c.zoomX, 300, c.dy, 500);
        // Once both agree, a value in zoomed means that expected holds one too, so the dereference
        // below is valid.
        ASSERT_EQ(zoomed.has_value(), c.expected.has_value());
        if (zoomed) {
            EXPECT_DOUBLE_EQ(zoomed->zoomX, *c.expected);
        }
    }
}

// The chart-space x under the pointer, read from a laid-out frame.
double chartXUnder(double pointerX, double zoomX, double scrollX)
{
    ChartViewState view;
    view.zoomX = zoomX;
    view.scrollX = scrollX;
    view.xFrontPadding = 100;
    // The frame's own toChartX answers, so the pointer test does not lean on the arithmetic it
    // checks.
    return laidOutFrame(frameCandles(200), view).toChartX(pointerX);
}

TEST(ChartZoomScrollTest, AWheelZoomKeepsTheCandleUnderThePointer)
{
    const ChartZoomScroll::Series series{1000, 200, 11, 100};
    for (const double pointer : {0.0, 250.0, 700.0, 1000.0}) {
        for (const double dy : {100.0, -100.0, 300.0}) {
            SCOPED_TRACE(testing::Message() << "pointer " << pointer << " dy " << dy);
            // From 1.2 the three steps lead to about 1.09, 1.33 and 0.89, all clear of the zoom
            // limits, so each call has a value to return.
            const double zoom = 1.2;
            const double scroll = 400;
            const auto zoomed = ChartZoomScroll::wheelZoom(series, zoom, scroll, dy, pointer);
            ASSERT_TRUE(zoomed);
            // An offset clamped to 0 would let the candle slide away from the pointer, so the
            // comparison below needs one above it.
            EXPECT_GT(zoomed->scrollX, 0);
            EXPECT_NEAR(chartXUnder(pointer, zoomed->zoomX, zoomed->scrollX), chartXUnder(pointer, zoom, scroll), 1e-9);
        }
    }
}

TEST(ChartZoomScrollTest, AWheelZoomNearAnEndClampsTheScroll)
{
    const ChartZoomScroll::Series series{1000, 200, 11, 100};
    // At the newest end, zooming out at the left edge would need a negative
    // offset.
    const auto newest = ChartZoomScroll::wheelZoom(series, 1, 0, 100, 0);
    ASSERT_TRUE(newest);
    EXPECT_DOUBLE_EQ(newest->scrollX, 0);
    // At the oldest end the offset stays within the new zoom's limit.
    const auto oldest = ChartZoomScroll::wheelZoom(series, 1, 1305.5, 100, 1000);
    ASSERT_TRUE(oldest);
    // The translation limit is not positive while the scroll offset is not negative, hence the
    // absolute value. It is taken at the new zoom because 1305.5 is the limit for zoom 1.
    EXPECT_DOUBLE_EQ(oldest->scrollX, std::abs(ChartZoomScroll::minTranslate(series, oldest->zoomX)));
    // A pointer outside the view counts as at its edge.
    const auto outside = ChartZoomScroll::wheelZoom(series, 1, 400, 100, 5000);
    const auto edge = ChartZoomScroll::wheelZoom(series, 1, 400, 100, 1000);
    ASSERT_TRUE(outside && edge);
    EXPECT_DOUBLE_EQ(outside->scrollX, edge->scrollX);
}

} // namespace
} // namespace tavrin
