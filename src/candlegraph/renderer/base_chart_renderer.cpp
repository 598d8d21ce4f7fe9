/*
 * Maps a pane's values to heights and turns segments, bars and polygons into ink that is painted
 * at once or, between beginInkBatch and flushInk, collected and painted together. Some ink may
 * also wait in a holder set from outside, so code that draws straight on the canvas paints that
 * out first to keep the stacking order. Text is drawn directly and left out when it cannot reach
 * the paint area.
 */
#include "candlegraph/renderer/base_chart_renderer.h"

#include "candlegraph/renderer/chart_text_painting.h"
#include "candlegraph/renderer/renderer_geometry.h"

#include "app/utils/raster_strokes/raster_thin_lines.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>

namespace tavrin {

const ChartPaintArea BaseChartRenderer::wholeView_;

BaseChartRenderer::BaseChartRenderer(QRectF chartRect, double maxValue, double minValue, double headerPadding,
                                     int fixedLength, quint32 gridColor)
    : headerPadding_(headerPadding), chartRect_(chartRect), fixedLength_(fixedLength), gridPaint_{gridColor, 0.5}
{
    // The range is settled before the scale is taken, since a flat one would divide by zero. A
    // pane 200 high with a range of 100 to 110 gets a scale of 20 pixels per unit.
    const SettledRange range = settleValueRange(maxValue, minValue);
    maxValue_ = range.maxValue;
    minValue_ = range.minValue;
    scaleY_ = chartRect_.height() / (maxValue_ - minValue_);
}

double BaseChartRenderer::getY(double value) const
{
    return valueToY(value, maxValue_, scaleY_, chartRect_.top());
}

double BaseChartRenderer::getValue(double y) const
{
    return yToValue(y, maxValue_, scaleY_, chartRect_.top());
}

QString BaseChartRenderer::format(std::optional<double> value) const
{
    return fixedDecimalText(value, fixedLength_);
}

void BaseChartRenderer::drawLine(std::optional<double> lastValue, std::optional<double> curValue, QPainter &canvas,
                                 double lastX, double curX, quint32 color)
{
    // A missing value at either end leaves a gap in the line; the neighbours are not joined across
    // it.
    if (!lastValue || !curValue)
        return;
    // The colour stays in chartPaint_ afterwards, so a later fillRect uses it unless another is
    // set first.
    chartPaint_.color = color;
    ink_.addLine(QLineF(lastX, getY(*lastValue), curX, getY(*curValue)), color, chartPaint_.strokeWidth);
    flushUnlessBatching(canvas);
}

void BaseChartRenderer::fillRect(QPainter &canvas, const QRectF &rect)
{
    ink_.addFill(rect, chartPaint_.color);
    flushUnlessBatching(canvas);
}

void BaseChartRenderer::fillPolygon(QPainter &canvas, const QPolygonF &polygon, quint32 color)
{
    ink_.addPolygon(polygon, color);
    flushUnlessBatching(canvas);
}

void BaseChartRenderer::flushNow(QPainter &canvas)
{
    // What is held was drawn earlier, so it is painted before this ink.
    paintHeldInk();
    ink_.flush(canvas);
}

void BaseChartRenderer::flushInk(QPainter &canvas)
{
    // The pane's own ink goes first to lie underneath. Batching ends only after both flushes, so a
    // drawLine or fillRect made inside flushOwnInk still joins the collected ink.
    flushOwnInk(canvas);
    ink_.flush(canvas, paintArea(), held_);
    batching_ = false;
}

void BaseChartRenderer::paintHeldInk()
{
    if (held_)
        held_->paint();
}

QSizeF BaseChartRenderer::textSize(const QString &text, const ChartTextStyle &style)
{
    return chartTextSize(text, style);
}

double BaseChartRenderer::lineHeight(const ChartTextStyle &style)
{
    return textSize(QString(), style).height();
}

QRectF BaseChartRenderer::headerBounds(const KLineEntity &data) const
{
    Q_UNUSED(data);
    // The band starts above the pane, in its header gap, and is one line high; a header with more
    // lines needs an override.
    const double top = chartRect_.top() - headerPadding_;
    return QRectF(chartRect_.left(), top, chartRect_.width(), lineHeight(getTextStyle(0)));
}

void BaseChartRenderer::paintText(QPainter &canvas, const QString &text, const ChartTextStyle &style,
                                  QPointF topLeft) const
{
    // The rows are checked before the text is measured.
    const ChartPaintArea &area = paintArea();
    if (!area.reachesRows(topLeft.y(), topLeft.y() + lineHeight(style)))
        return;
    // Measuring the text is skipped when the whole view is painted, as nothing could be left out.
    if (!area.isWhole() && !area.reaches(QRectF(topLeft, textSize(text, style))))
        return;
    paintChartText(canvas, text, style, topLeft);
}

BaseChartRenderer::AxisLabel BaseChartRenderer::rightAligned(const QString &text, const ChartTextStyle &style,
                                                             double y) const
{
    // A text 36 wide in a pane 400 wide gets a box starting at x 364.
    const QSizeF size = textSize(text, style);
    return {text, QRectF(QPointF(chartRect_.width() - size.width(), y), size)};
}

void BaseChartRenderer::drawVerticalText(QPainter &canvas, const ChartTextStyle &textStyle, int gridRows)
{
    for (const AxisLabel &label : axisLabels(textStyle, gridRows))
        paintText(canvas, label.text, textStyle, label.box.topLeft());
}

void BaseChartRenderer::strokeGridLines(QPainter &canvas, const std::vector<QLineF> &lines)
{
    canvas.setRenderHint(QPainter::Antialiasing);
    // Long thin lines: blended straight into the image where it can take
    // them (a column of a vertical line is a row of memory a pixel).
    RasterThinLines thinLines(canvas, QPen(QColor::fromRgba(gridPaint_.color), gridPaint_.strokeWidth));
    // Only lines that go straight into the image can wait for the bands; otherwise they are
    // stroked now, after the held ink.
    if (held_ && thinLines.direct()) {
        std::vector<QPointF> ends;
        ends.reserve(lines.size() * 2);
        for (const QLineF &line : lines) {
            ends.push_back(line.p1());
            ends.push_back(line.p2());
        }
        // Each grid line is a polyline of two points: three lines give six points and the counts
        // 2, 2, 2.
        held_->addPolylines(thinLines, ends.data(), std::vector<int>(lines.size(), 2));
        return;
    }
    paintHeldInk();
    for (const QLineF &line : lines) {
        const std::array<QPointF, 2> ends{line.p1(), line.p2()};
        thinLines.drawPolyline(ends.data(), int(ends.size()));
    }
}

void BaseChartRenderer::paintSpans(QPainter &canvas, const ChartTextSpans &spans, QPointF topLeft) const
{
    if (spans.empty())
        return;
    if (!paintArea().isWhole()) {
        // The tallest span decides whether the row of texts can be skipped as a whole; paintText
        // still tests each span by itself.
        double height = 0;
        for (const ChartTextSpan &span : spans)
            height = std::max(height, lineHeight(span.style));
        if (!paintArea().reachesRows(topLeft.y(), topLeft.y() + height))
            return;
    }
    for (const ChartTextSpan &span : spans) {
        paintText(canvas, span.text, span.style, topLeft);
        // The position advances even when paintText left the span out, so the later spans keep
        // their places.
        topLeft.rx() += textSize(span.text, span.style).width();
    }
}

} // namespace tavrin
