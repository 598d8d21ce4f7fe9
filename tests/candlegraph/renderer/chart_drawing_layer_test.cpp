/*
 * Checks how drawings are tied to candles and how they look once painted. An anchor holds a time
 * and a price; the time is resolved to a candle index, and a time outside the loaded candles has
 * none. The painting tests build a whole chart on black whose candles do not show, then look for
 * orange pixels where a line should or should not be. The painter is kept beside its image, since
 * its frame gives the coordinates to look at. The last test goes the other way, from a pointer
 * position to an anchor.
 */
#include "candlegraph/renderer/chart_drawing_layer.h"

#include "candlegraph/renderer/chart_painter.h"

#include "frame_test_support.h"
#include "painter_test_support.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace test;


// The nearer candle is chosen by distance in time: 2900 is 900 from candle 1 and 1100 from candle
// 2, so it gives 1. One millisecond outside the loaded range gives no index rather than the edge
// candle, and so does an empty series.
TEST(ChartDrawingLayerTest, AnAnchorTimeSnapsToTheNearerCandleAndTheEarlierOnATie)
{
    // Candles at 1000, 2000, 4000 and 5000 ms.
    const qint64 times[] = {1000, 2000, 4000, 5000};
    const auto candles = frameCandles(4, [&times](int i, KLineEntity &candle) { candle.time = times[i]; });
    const ChartFrameGeometry frame = test::laidOutFrame(candles, ChartViewState{});
    const ChartDrawingLayer layer(frame, [](double price) { return price; });
    struct Case {
        const char *label;
        qint64 time;
        std::optional<qint64> index;
    };
    const Case cases[] = {
        {"the first candle", 1000, 0},
        {"the last candle", 5000, 3},
        {"an exact middle candle", 4000, 2},
        {"nearer the earlier", 2900, 1},
        {"nearer the later", 3001, 2},
        {"halfway: the earlier", 3000, 1},
        {"halfway between the first two", 1500, 0},
        {"before the first candle", 999, std::nullopt},
        {"after the last candle", 5001, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(layer.indexForAnchorTime(c.time), c.index);
    }
    const ChartFrameGeometry empty = test::laidOutFrame(frameCandles(0), ChartViewState{});
    EXPECT_EQ(ChartDrawingLayer(empty, [](double price) { return price; }).indexForAnchorTime(1000), std::nullopt);
}

TEST(ChartDrawingLayerTest, StrokesKeepTheirScreenWidthWithinBounds)
{
    struct Case {
        double zoomX;
        double line;
        double cursor;
    };
    const Case cases[] = {
        {1, 1.6, 1},
        {2.2, 0.8, 0.6},
        {0.5, 2.4, 1.2},
        {1.25, 1.28, 0.8},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(ChartDrawingLayer::lineWidth(c.zoomX), c.line) << c.zoomX;
        EXPECT_DOUBLE_EQ(ChartDrawingLayer::cursorWidth(c.zoomX), c.cursor) << c.zoomX;
    }
}

// The orange of the drawings at any coverage over black.
bool orange(QColor p) { return p.red() > 60 && p.blue() < p.red() / 2 && p.green() > p.red() / 2; }

// A painted chart of 60 candles that vanish into the background, with the
// draw controller's state.
struct DrawingChart {
    explicit DrawingChart(std::vector<ChartDrawObject> drawings, const QString &name,
                          std::optional<ChartDrawObject> preview = std::nullopt, ChartDrawTool tool = ChartDrawTool::none,
                          std::optional<ChartDrawAnchor> hover = std::nullopt)
    {
        ChartPainterSetup setup = overlaySetup(frameCandles(60), kBlackGround);
        // The highest and lowest value colours match the ground too, so those labels add nothing
        // to the count of orange pixels.
        setup.chartColors.maxValueColor = kBlackGround;
        setup.chartColors.minValueColor = kBlackGround;
        setup.drawings = std::move(drawings);
        setup.previewObject = preview;
        setup.tool = tool;
        setup.hoverAnchor = hover;
        painter = std::make_unique<ChartPainter>(setup);
        image = paintPainter(*painter, name);
    }
    // Counts from y 30 to 529, which leaves out the strips above and below the panes.
    int inked() const { return countPixels(image, QRect(0, 30, 1000, 500), orange); }

    std::unique_ptr<ChartPainter> painter;
    QImage image;
};

TEST(ChartDrawingLayerTest, AnAnchorBeforeTheCandlesHidesVerticalAndTrendLinesButNotHorizontalOnes)
{
    // One minute before the first candle, so the time resolves to no index while the price is
    // still usable.
    const ChartDrawAnchor before{kFrameFirstTime - kFrameMinute, 7};
    const ChartDrawAnchor onCandle{kFrameFirstTime + 30 * kFrameMinute, 7};
    const ChartDrawAnchor later{kFrameFirstTime + 50 * kFrameMinute, 9};
    struct Case {
        const char *label;
        ChartDrawObject object;
        bool drawn;
    };
    // A horizontal line needs only a price, so a time without a candle does not hide it. A
    // vertical line needs its time and a trend line its start; with only the end unresolved, the
    // start is still painted.
    const Case cases[] = {
        {"a horizontal line before the candles", {ChartDrawTool::horizontalLine, before, std::nullopt}, true},
        {"a vertical line before the candles", {ChartDrawTool::verticalLine, before, std::nullopt}, false},
        {"a trend line starting before the candles", {ChartDrawTool::trendLine, before, later}, false},
        {"a vertical line on a candle", {ChartDrawTool::verticalLine, onCandle, std::nullopt}, true},
        {"a trend line between candles", {ChartDrawTool::trendLine, onCandle, later}, true},
        {"a trend line whose end is not loaded shows its start", {ChartDrawTool::trendLine, onCandle, before},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DrawingChart({c.object}, u"drawing"_s).inked() > 0, c.drawn);
    }
}

TEST(ChartDrawingLayerTest, LinesRunWhereTheirAnchorsResolve)
{
    const ChartDrawAnchor a{kFrameFirstTime + 10 * kFrameMinute, 6};
    const ChartDrawAnchor b{kFrameFirstTime + 40 * kFrameMinute, 9};
    const DrawingChart chart({{ChartDrawTool::horizontalLine, a, std::nullopt},
                              {ChartDrawTool::verticalLine, b, std::nullopt},
                              {ChartDrawTool::trendLine, a, b}},
                             u"drawings_three"_s);
    const QImage &image = chart.image;
    const ChartPainter *painter = chart.painter.get();
    const ChartFrameGeometry &frame = painter->frame();
    // Truncating to a whole pixel can miss an antialiased line by one, so the checks below look at
    // three pixels across it.
    const int yA = int(painter->getMainY(6));
    const int xB = int(frame.toViewX(frame.getX(40)));
    // The horizontal line spans the view, the vertical one the pane.
    for (const int x : {2, 500, 997})
        EXPECT_GT(countPixels(image, QRect(x, yA - 1, 1, 3), orange), 0) << x;
    for (const int y : {32, 280, 527})
        EXPECT_GT(countPixels(image, QRect(xB - 1, y, 3, 1), orange), 0) << y;
    // The trend line passes through the middle of its two anchors.
    const QPointF middle = (QPointF(frame.toViewX(frame.getX(10)), painter->getMainY(6)) +
                            QPointF(frame.toViewX(frame.getX(40)), painter->getMainY(9))) /
                           2;
    // This spot has the x of candle 25 and lies between the prices 6 and 9, clear of the other two
    // lines, so orange here must come from the trend line.
    EXPECT_GT(countPixels(image, QRect(int(middle.x()) - 1, int(middle.y()) - 1, 3, 3), orange), 0);
}

TEST(ChartDrawingLayerTest, TheHoverCursorShowsOnlyWithAToolAndTheFinishedLineIsBrighterThanThePreview)
{
    const ChartDrawAnchor hover{kFrameFirstTime + 20 * kFrameMinute, 8};
    EXPECT_EQ(DrawingChart({}, u"cursor_without_tool"_s, std::nullopt, ChartDrawTool::none, hover).inked(), 0);
    EXPECT_GT(DrawingChart({}, u"cursor_with_tool"_s, std::nullopt, ChartDrawTool::verticalLine, hover).inked(), 0);
    const ChartDrawAnchor beforeCandles{kFrameFirstTime - kFrameMinute, 8};
    // A tool is chosen here, but the time lies before the first candle, so the cursor has no x to
    // stand at.
    EXPECT_EQ(
        DrawingChart({}, u"cursor_unresolved"_s, std::nullopt, ChartDrawTool::verticalLine, beforeCandles).inked(), 0);

    // The same vertical line finished and as a preview, at its middle.
    const ChartDrawObject line{ChartDrawTool::verticalLine, hover, std::nullopt};
    const DrawingChart finishedChart({line}, u"line_finished"_s);
    const QImage &finished = finishedChart.image;
    const int x = int(finishedChart.painter->frame().toViewX(finishedChart.painter->frame().getX(20)));
    const QImage preview = DrawingChart({}, u"line_preview"_s, line).image;
    // An antialiased stroke may cover some columns only in part, so the brightest of three stands
    // for the line's full strength.
    const auto brightest = [x](const QImage &image) {
        int red = 0;
        for (int dx = -1; dx <= 1; ++dx)
            red = std::max(red, image.pixelColor(x + dx, 100).red());
        return red;
    };
    EXPECT_EQ(brightest(finished), 255);
    // Over black the red value falls with the opacity: 0.65 * 255 is 165.75, with 3 levels allowed
    // either way.
    EXPECT_NEAR(brightest(preview), 0.65 * 255, 3);
}

TEST(ChartDrawingLayerTest, APointerBecomesAnAnchorOnAVisibleCandleAtThePanesPrice)
{
    const DrawingChart chart({}, u"anchors"_s);
    const ChartPainter *painter = chart.painter.get();
    const ChartFrameGeometry &frame = painter->frame();
    const QRectF &main = frame.mainRect();
    const auto timeOf = [](qint64 index) { return kFrameFirstTime + index * kFrameMinute; };
    const qint64 last = frame.stopIndex();
    struct Case {
        const char *label;
        QPointF position;
        qint64 time;
        double y;
    };
    // A pointer outside is pulled in on each axis separately: x to the first or last visible
    // candle, y to the top or bottom of the main pane. The candle found for x stays the same when
    // only y is out of range.
    const Case cases[] = {
        {"on candle 20", {frame.toViewX(frame.getX(20)), 200}, timeOf(20), 200},
        {"left of the view", {-50, 200}, timeOf(frame.startIndex()), 200},
        {"right of the view", {5000, 200}, timeOf(last), 200},
        {"above the pane", {frame.toViewX(frame.getX(5)), 0}, timeOf(5), main.top()},
        {"below the pane", {frame.toViewX(frame.getX(5)), 545}, timeOf(5), main.bottom()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<ChartDrawAnchor> anchor = painter->createDrawAnchor(c.position);
        ASSERT_TRUE(anchor);
        EXPECT_EQ(anchor->time, c.time);
        // Turning the price back into a y shows that the two mappings are inverse, with room only
        // for floating-point error.
        EXPECT_NEAR(painter->getMainY(anchor->price), c.y, 1e-9);
    }
}

} // namespace
} // namespace tavrin
