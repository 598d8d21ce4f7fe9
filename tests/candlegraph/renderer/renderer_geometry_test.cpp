/*
 * Checks the chart's layout arithmetic with plain numbers, so nothing has to be painted. The
 * expected values trace one path: a price range is settled, turned into pixels per unit, and then
 * used to map values to heights and back. The rest covers candle rectangles, curve segments, grid
 * positions and label texts. Each test stands alone, and the tables name the failing case through
 * a scoped trace.
 */
#include "candlegraph/renderer/renderer_geometry.h"

#include "candlegraph/chart_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct RangeCase {
    const char *name;
    double max;
    double min;
    double settledMax;
    double settledMin;
};

TEST(RendererGeometryTest, SettlesDegenerateRanges)
{
    // A flat range is widened both ways by one percent of its value plus 0.01: 100 gives 1 + 0.01,
    // hence 101.01 and 98.99. The added 0.01 keeps a range at zero from staying empty. Infinite,
    // NaN or inverted bounds are dropped altogether for 1 and 0.
    const RangeCase cases[] = {
        {"ordinary", 120, 80, 120, 80},
        {"flat", 100, 100, 101.01, 98.99},
        {"flat at zero", 0, 0, 0.01, -0.01},
        {"infinite top", kInf, 5, 1, 0},
        {"infinite bottom", 5, -kInf, 1, 0},
        {"not a number", kNaN, 5, 1, 0},
        {"inverted", 3, 7, 1, 0},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SettledRange range = settleValueRange(c.max, c.min);
        EXPECT_DOUBLE_EQ(range.maxValue, c.settledMax);
        EXPECT_DOUBLE_EQ(range.minValue, c.settledMin);
    }
}

TEST(RendererGeometryTest, MainScaleFollowsTheGivenRange)
{
    EXPECT_DOUBLE_EQ(mainScaleY(400, 200, 0), 2);
    // A flat range spans half to one and a half times its value.
    EXPECT_DOUBLE_EQ(mainScaleY(400, 100, 100), 4);
    // Half to one and a half times zero is still an empty span, so the scale is not finite.
    // Settled first, the same range is 0.02 high and gives a usable scale.
    EXPECT_FALSE(std::isfinite(mainScaleY(400, 0, 0)));
    // Five pixels come off the top and the bottom, and the sides stay: 30 + 5 = 35 and 400 - 10 =
    // 390.
    EXPECT_EQ(mainContentRect(QRectF(10, 30, 500, 400)), QRectF(10, 35, 500, 390));
}

TEST(RendererGeometryTest, ValueAndPositionAreInverse)
{
    for (double value : {-50.0, 0.0, 12.345, 99.75, 1e6}) {
        SCOPED_TRACE(value);
        const double y = valueToY(value, 200, 2.5, 35);
        // The maximum, 200, sits at the top offset 35 and smaller values lie further down: 99.75
        // gives 100.25 * 2.5 + 35 = 285.625.
        EXPECT_DOUBLE_EQ(y, (200 - value) * 2.5 + 35);
        // The tolerance grows with values above 1, since rounding error does too: 1e6 may be off
        // by 0.001.
        EXPECT_NEAR(yToValue(y, 200, 2.5, 35), value, 1e-9 * std::max(1.0, std::abs(value)));
    }
}

// Open and close are pixel positions, so a rising candle has the smaller y at its close.
struct CandleCase {
    const char *name;
    double yOpen;
    double yClose;
    bool rising;
    double bodyTop;
    double bodyBottom;
};

TEST(RendererGeometryTest, CandleBodies)
{
    // Body width 8 and wick width 1.5, at x 100; high at y 10, low at 90.
    const CandleCase cases[] = {
        {"rising", 60, 20, true, 20, 60},
        {"falling", 20, 60, false, 20, 60},
        {"open equals close: wick-high body below the close", 40, 40, true, 40, 41.5},
        {"short rising body stretched down from the close", 40.5, 40, true, 40, 41.5},
        {"short falling body stretched up from the close", 40, 40.5, false, 39, 40.5},
    };
    for (const CandleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto shape = candleShape(c.yOpen, c.yClose, 10, 90, 100, 8, 1.5);
        ASSERT_TRUE(shape.has_value());
        EXPECT_EQ(shape->rising, c.rising);
        EXPECT_EQ(shape->body, QRectF(QPointF(96, c.bodyTop), QPointF(104, c.bodyBottom)));
        EXPECT_EQ(shape->wick, QRectF(QPointF(99.25, 10), QPointF(100.75, 90)));
    }
    // A NaN open or close yields no shape at all, so callers must test the result before using it.
    EXPECT_FALSE(candleShape(kNaN, 40, 10, 90, 100, 8, 1.5).has_value());
    EXPECT_FALSE(candleShape(40, kNaN, 10, 90, 100, 8, 1.5).has_value());
}

TEST(RendererGeometryTest, TimeLineSegments)
{
    // Two equal x positions mark the first point: the segment then starts at the left edge, x 0,
    // instead of having no width.
    const LineSegment first = timeLineSegment(55, 10, 55, 30);
    EXPECT_EQ(first.start, QPointF(0, 10));
    EXPECT_EQ(first.control1, QPointF(27.5, 10));
    EXPECT_EQ(first.control2, QPointF(27.5, 30));
    EXPECT_EQ(first.end, QPointF(55, 30));
    const LineSegment next = timeLineSegment(55, 30, 66, 20);
    EXPECT_EQ(next.start, QPointF(55, 30));
    // Both control points lie halfway in x, (55 + 66) / 2 = 60.5, each at the height of its own
    // end, so the curve leaves and arrives level.
    EXPECT_EQ(next.control1, QPointF(60.5, 30));
    EXPECT_EQ(next.control2, QPointF(60.5, 20));

    ChartStyle style;
    style.lineStrokeWidth = 2;
    style.minLineStrokeWidth = 0.5;
    style.maxLineStrokeWidth = 1.5;
    // The stroke is divided by the zoom and then clamped: 2 / 0.5 = 4 is cut to 1.5, 2 / 1.6 =
    // 1.25 stays, 2 / 10 = 0.2 is raised to 0.5.
    const std::vector<std::pair<double, double>> zoomToWidth{{0.5, 1.5}, {1.6, 1.25}, {10, 0.5}};
    for (const auto &[zoom, width] : zoomToWidth) {
        SCOPED_TRACE(zoom);
        EXPECT_DOUBLE_EQ(timeLineStrokeWidth(style, zoom), width);
    }
}

TEST(RendererGeometryTest, GridLines)
{
    // Four columns need five lines, because both outer edges are included.
    EXPECT_EQ(gridColumnXs(1000, 4), (std::vector<double>{0, 250, 500, 750, 1000}));
    EXPECT_EQ(gridRowYs(400, 4, 30), (std::vector<double>{30, 130, 230, 330, 430}));
    EXPECT_EQ(gridRowYs(400, 1, 0), (std::vector<double>{0, 400}));
}

TEST(RendererGeometryTest, PriceLabels)
{
    // Pane 400 high, 2 px per unit, bottom value 10.
    EXPECT_EQ(priceLabelValues(400, 4, 2, 10), (std::vector<double>{210, 160, 110, 60, 10}));
    struct LabelCase {
        int index;
        VerticalTextAlignment alignment;
        QPointF origin;
    };
    // Pane 1000 wide, header 30, text 40 wide and 12 high.
    const LabelCase cases[] = {
        {0, VerticalTextAlignment::left, {0, 30}},
        {1, VerticalTextAlignment::left, {0, 118}},
        {4, VerticalTextAlignment::left, {0, 418}},
        {0, VerticalTextAlignment::right, {960, 30}},
        {2, VerticalTextAlignment::right, {960, 218}},
    };
    // A label stands on its grid line, so row 1 gives 30 + 100 - 12 = 118. Row 0 would reach into
    // the header that way and starts at 30 instead. Right-aligned text starts at 1000 - 40 = 960.
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(priceLabelOrigin(c.index, 400, 4, 1000, 30, 40, 12, c.alignment), c.origin);
    }
}

TEST(RendererGeometryTest, FixedDecimalTexts)
{
    EXPECT_EQ(fixedDecimalText(12.345678, 2), u"12.35"_s);
    EXPECT_EQ(fixedDecimalText(-3, 4), u"-3.0000"_s);
    EXPECT_EQ(fixedDecimalText(7.5, 0), u"8"_s);
    // NaN and absent values give a fixed text with two decimals, whatever number of digits is
    // asked for.
    EXPECT_EQ(fixedDecimalText(kNaN, 4), u"0.00"_s);
    EXPECT_EQ(fixedDecimalText(std::nullopt, 4), u"0.00"_s);
}

} // namespace
} // namespace tavrin
