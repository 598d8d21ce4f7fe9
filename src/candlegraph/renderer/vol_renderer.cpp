/*
 * Paints volume bars with two average lines over them, and the pane's header, top label and grid.
 * For each candle drawChart asks volumeBarOf for a rectangle, whose top comes from getVolY, then
 * joins the last point's averages to the current ones. Bars come first, so the lines lie on top.
 * drawText paints what headerSpans builds, so the header's content can be read without a painter.
 */
#include "candlegraph/renderer/vol_renderer.h"

#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/utils/number_util.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace tavrin {

// The base reads gridColor before chartColors is moved from, and mVolWidth_ is declared ahead of
// chartStyle_, so the bar width is read before its style is moved. Keep that member order.
VolRenderer::VolRenderer(QRectF chartRect, int fixedLength, ChartStyle chartStyle, ChartColors chartColors,
                         double maxValue, double minValue, double headerPadding)
    : BaseChartRenderer(chartRect, maxValue, minValue, headerPadding, fixedLength, chartColors.gridColor),
      mVolWidth_(chartStyle.volumeBarWidth), chartStyle_(std::move(chartStyle)), chartColors_(std::move(chartColors))
{
}

double VolRenderer::getVolY(double value) const
{
    return volumeToY(value, maxValue_, chartRect_.height(), chartRect_.top());
}

std::optional<QRectF> VolRenderer::volumeBarOf(const KLineEntity &candle, double curX) const
{
    if (candle.vol == 0)
        return std::nullopt;
    const double top = getVolY(candle.vol);
    // A pane whose top value is 0 has no scale for its bars.
    if (!std::isfinite(top))
        return std::nullopt;
    return centredBar(curX, mVolWidth_, top, chartRect_.bottom());
}

void VolRenderer::drawChart(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                            double curX)
{
    if (const auto bar = volumeBarOf(curPoint, curX)) {
        // A candle whose close equals its open has a falling bar.
        chartPaint_.color = curPoint.close > curPoint.open ? chartColors_.upColor : chartColors_.downColor;
        fillRect(canvas, *bar);
    }
    // Only a last average of exactly 0 skips the line; an empty optional differs from 0.0 and goes
    // on to drawLine.
    if (lastPoint.volumeMa5 != 0.0)
        drawLine(lastPoint.volumeMa5, curPoint.volumeMa5, canvas, lastX, curX, chartColors_.firstMaColor);
    if (lastPoint.volumeMa10 != 0.0)
        drawLine(lastPoint.volumeMa10, curPoint.volumeMa10, canvas, lastX, curX, chartColors_.secondMaColor);
}

ChartTextSpans VolRenderer::headerSpans(const KLineEntity &data) const
{
    // Each span ends with the gap, so a left-out average leaves no hole between its neighbours.
    const QString gap = QStringLiteral("    ");
    ChartTextSpans spans{{QStringLiteral("VOL:") + NumberUtil::format(data.vol) + gap,
                          getTextStyle(chartColors_.volumeColor)}};
    if (notNullOrZero(data.volumeMa5))
        spans.push_back({QStringLiteral("MA5:") + NumberUtil::format(*data.volumeMa5) + gap,
                         getTextStyle(chartColors_.firstMaColor)});
    if (notNullOrZero(data.volumeMa10))
        spans.push_back({QStringLiteral("MA10:") + NumberUtil::format(*data.volumeMa10) + gap,
                         getTextStyle(chartColors_.secondMaColor)});
    return spans;
}

void VolRenderer::drawText(QPainter &canvas, const KLineEntity &data, double x)
{
    paintSpans(canvas, headerSpans(data), QPointF(x, chartRect_.top() - headerPadding_));
}

std::vector<BaseChartRenderer::AxisLabel> VolRenderer::axisLabels(const ChartTextStyle &textStyle,
                                                                  int /*gridRows*/) const
{
    // Shares the header's height, headerPadding_ above the chart rectangle.
    return {rightAligned(NumberUtil::format(maxValue_), textStyle, chartRect_.top() - headerPadding_)};
}

void VolRenderer::drawGrid(QPainter &canvas, int /*gridRows*/, int gridColumns)
{
    strokeGridLines(canvas, paneGridLines(chartRect_, headerPadding_, gridColumns, {chartRect_.bottom()}));
}

} // namespace tavrin
