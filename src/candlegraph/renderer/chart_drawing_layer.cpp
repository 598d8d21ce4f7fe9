/*
 * Paints user drawings and the hover cross by resolving each anchor's time to a candle and its
 * price through mainY_, then stroking in chart space. The painter must already carry the frame's
 * horizontal zoom and translation, which is why stroke and handle widths are divided by zoomX. An
 * anchor that resolves to no candle loses its handle, and whatever else depends on its x.
 */
#include "candlegraph/renderer/chart_drawing_layer.h"

#include "candlegraph/renderer/chart_stroke.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace tavrin {


// The frame is held by reference, so it must outlive this layer.
ChartDrawingLayer::ChartDrawingLayer(const ChartFrameGeometry &frame, std::function<double(double)> mainY)
    : frame_(frame), mainY_(std::move(mainY))
{
}

// Relies on candle times ascending. A single candle skips the loop and matches just its own time.
std::optional<qint64> ChartDrawingLayer::indexForAnchorTime(qint64 time) const
{
    if (!frame_.hasCandles())
        return std::nullopt;
    const auto timeAt = [this](qint64 index) { return frame_.getItem(index).time; };
    qint64 low = 0;
    qint64 high = frame_.itemCount() - 1;
    // Times beyond the loaded series are refused rather than pinned to an end candle, which would
    // draw the anchor at a wrong instant.
    if (time < timeAt(low) || time > timeAt(high))
        return std::nullopt;
    // Bisect down to the exact candle or the two that enclose the time.
    while (high - low > 1) {
        const qint64 mid = low + (high - low) / 2;
        const qint64 midTime = timeAt(mid);
        if (midTime == time)
            return mid;
        if (time < midTime)
            high = mid;
        else
            low = mid;
    }
    if (timeAt(high) == time && timeAt(low) != time)
        return high;
    // For candles at 1000 and 2000, time 1500 compares 500 <= 500 and takes the earlier one, while
    // 1501 compares 501 <= 499 and takes the later.
    return time - timeAt(low) <= timeAt(high) - time ? low : high;
}

std::optional<double> ChartDrawingLayer::anchorX(const ChartDrawAnchor &anchor) const
{
    const std::optional<qint64> index = indexForAnchorTime(anchor.time);
    if (!index)
        return std::nullopt;
    return frame_.getX(*index);
}

std::optional<QPointF> ChartDrawingLayer::anchorOffset(const ChartDrawAnchor &anchor) const
{
    const std::optional<double> x = anchorX(anchor);
    if (!x)
        return std::nullopt;
    return QPointF(*x, mainY_(anchor.price));
}

// At zoom 1 the width is 1.6; at zoom 4 the quotient 0.4 is raised to 0.8, and at zoom 0.5 the
// quotient 3.2 is cut to 2.4.
double ChartDrawingLayer::lineWidth(double zoomX) { return std::clamp(1.6 / zoomX, 0.8, 2.4); }

double ChartDrawingLayer::cursorWidth(double zoomX) { return std::clamp(1 / zoomX, 0.6, 1.2); }

void ChartDrawingLayer::drawObjects(QPainter &canvas, std::span<const ChartDrawObject> drawings,
                                    const std::optional<ChartDrawObject> &preview) const
{
    // The save and restore pair keeps the antialiasing hint and the pen and brush set by the
    // handles from reaching what the caller paints next.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    for (const ChartDrawObject &object : drawings)
        drawObject(canvas, object, kColor);
    // The unfinished drawing takes the same path at 65% of the colour's alpha, which tells it from
    // the finished ones.
    if (preview)
        drawObject(canvas, *preview, scaledAlpha(kColor, 0.65));
    canvas.restore();
}

void ChartDrawingLayer::drawObject(QPainter &canvas, const ChartDrawObject &object, quint32 color) const
{
    switch (object.tool) {
    case ChartDrawTool::verticalLine: drawVerticalLine(canvas, object, color); break;
    case ChartDrawTool::horizontalLine: drawHorizontalLine(canvas, object, color); break;
    case ChartDrawTool::trendLine: drawTrendLine(canvas, object, color); break;
    case ChartDrawTool::none: break;
    }
}

void ChartDrawingLayer::drawTrendLine(QPainter &canvas, const ChartDrawObject &object, quint32 color) const
{
    const std::optional<QPointF> start = anchorOffset(object.start);
    // Without a start candle nothing is drawn, even if the end would resolve.
    if (!start)
        return;
    // An end that is not set yet and one whose time has no candle look alike here: just the start
    // handle appears.
    const std::optional<QPointF> end = object.end ? anchorOffset(*object.end) : std::nullopt;
    if (end) {
        strokeChartLine(canvas, QLineF(*start, *end), color, lineWidth(frame_.view().zoomX));
        drawHandle(canvas, *start, color);
        drawHandle(canvas, *end, color);
    } else {
        drawHandle(canvas, *start, color);
    }
}

void ChartDrawingLayer::drawHorizontalLine(QPainter &canvas, const ChartDrawObject &object, quint32 color) const
{
    // Drawn across the view even when its candle is not loaded: the price
    // still means something.
    const double y = mainY_(object.start.price);
    strokeChartLine(canvas, QLineF(visibleLeft(), y, visibleRight(), y), color, lineWidth(frame_.view().zoomX));
    // The handle needs a candle for its x, so it can be absent while the line is drawn.
    if (const std::optional<QPointF> handle = anchorOffset(object.start))
        drawHandle(canvas, *handle, color);
}

void ChartDrawingLayer::drawVerticalLine(QPainter &canvas, const ChartDrawObject &object, quint32 color) const
{
    const std::optional<QPointF> point = anchorOffset(object.start);
    if (!point)
        return;
    const QRectF &main = frame_.mainRect();
    strokeChartLine(canvas, QLineF(point->x(), main.top(), point->x(), main.bottom()), color,
               lineWidth(frame_.view().zoomX));
    drawHandle(canvas, *point, color);
}

void ChartDrawingLayer::drawHandle(QPainter &canvas, QPointF point, quint32 color) const
{
    // 8 by 8 on screen under the horizontal zoom.
    const double width = 8 / frame_.view().zoomX;
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(color));
    canvas.drawEllipse(point, width / 2, 4);
}

void ChartDrawingLayer::drawCursor(QPainter &canvas, const ChartDrawAnchor &anchor) const
{
    const std::optional<double> x = anchorX(anchor);
    // Unlike a horizontal line drawing, the cross disappears as a whole when its time has no
    // candle.
    if (!x)
        return;
    const quint32 color = scaledAlpha(kColor, 0.35);
    const double width = cursorWidth(frame_.view().zoomX);
    const double y = mainY_(anchor.price);
    const QRectF &main = frame_.mainRect();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    strokeChartLine(canvas, QLineF(*x, main.top(), *x, main.bottom()), color, width);
    strokeChartLine(canvas, QLineF(visibleLeft(), y, visibleRight(), y), color, width);
    drawHandle(canvas, QPointF(*x, y), color);
    canvas.restore();
}

} // namespace tavrin
