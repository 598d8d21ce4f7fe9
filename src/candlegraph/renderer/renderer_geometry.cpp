/*
 * Turns values, sizes and counts into coordinates, shapes and label texts for the chart's panes.
 * The functions hold no state and paint nothing, so each result depends on the arguments alone. Y
 * grows downwards throughout, which is why a higher price has the smaller y.
 */
#include "candlegraph/renderer/renderer_geometry.h"

#include "candlegraph/chart_style.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

SettledRange settleValueRange(double maxValue, double minValue)
{
    if (!std::isfinite(maxValue) || !std::isfinite(minValue) || maxValue < minValue)
        return {};
    if (std::abs(maxValue - minValue) < 1e-12) {
        // A flat range is opened by one percent plus a fixed part that still works at 0: 100
        // becomes 101.01 to 98.99, and 0 becomes 0.01 to -0.01.
        const double e = std::abs(maxValue) * 0.01 + 0.01;
        return {maxValue + e, minValue - e};
    }
    return {maxValue, minValue};
}

QRectF mainContentRect(const QRectF &chartRect)
{
    return QRectF(QPointF(chartRect.left(), chartRect.top() + 5), QPointF(chartRect.right(), chartRect.bottom() - 5));
}

double mainScaleY(double contentHeight, double givenMax, double givenMin)
{
    // Equal bounds of 100 become 150 and 50, so a height of 400 gives 4 per unit. Bounds of 0 stay
    // equal and the division gives no finite scale, which the caller has to handle.
    if (givenMax == givenMin) {
        givenMax *= 1.5;
        givenMin /= 2;
    }
    return contentHeight / (givenMax - givenMin);
}

QRectF centredBar(double x, double barWidth, double y1, double y2)
{
    return QRectF(QPointF(x - barWidth / 2, std::min(y1, y2)), QPointF(x + barWidth / 2, std::max(y1, y2)));
}

std::optional<CandleShape> candleShape(double yOpen, double yClose, double yHigh, double yLow, double x,
                                       double bodyWidth, double wickWidth)
{
    CandleShape shape;
    const double left = x - bodyWidth / 2;
    const double right = x + bodyWidth / 2;
    if (yOpen >= yClose) {
        // A body thinner than the wick is stretched at its open edge, so the close stays exact:
        // open 50.2 and close 50 with a wick of 1 give a body from 50 to 51.
        if (yOpen - yClose < wickWidth)
            yOpen = yClose + wickWidth;
        shape.body = QRectF(QPointF(left, yClose), QPointF(right, yOpen));
    } else if (yOpen < yClose) {
        shape.rising = false;
        if (yClose - yOpen < wickWidth)
            yOpen = yClose - wickWidth;
        shape.body = QRectF(QPointF(left, yOpen), QPointF(right, yClose));
    } else {
        // Reached only when the open or the close is NaN, since both comparisons are then false.
        return std::nullopt;
    }
    if (std::isnan(yHigh) || std::isnan(yLow))
        return std::nullopt;
    shape.wick = QRectF(QPointF(x - wickWidth / 2, yHigh), QPointF(x + wickWidth / 2, yLow));
    return shape;
}

LineSegment timeLineSegment(double lastX, double lastY, double curX, double curY)
{
    if (lastX == curX)
        lastX = 0;
    // Both control points sit halfway, each at the height of its own end, so the curve is level at
    // both ends and neighbouring segments join without a kink.
    const double mid = (lastX + curX) / 2;
    return {QPointF(lastX, lastY), QPointF(mid, lastY), QPointF(mid, curY), QPointF(curX, curY)};
}

double timeLineStrokeWidth(const ChartStyle &style, double zoomX)
{
    return std::clamp(style.lineStrokeWidth / zoomX, style.minLineStrokeWidth, style.maxLineStrokeWidth);
}

std::vector<double> gridRowYs(double paneHeight, int gridRows, double headerPadding)
{
    const double rowSpace = paneHeight / gridRows;
    std::vector<double> ys;
    for (int i = 0; i <= gridRows; ++i)
        ys.push_back(rowSpace * i + headerPadding);
    return ys;
}

std::vector<double> gridColumnXs(double paneWidth, int gridColumns)
{
    const double columnSpace = paneWidth / gridColumns;
    std::vector<double> xs;
    for (int j = 0; j <= gridColumns; ++j)
        xs.push_back(columnSpace * j);
    return xs;
}

std::vector<QLineF> paneGridLines(const QRectF &chartRect, double headerPadding, int gridColumns,
                                  const std::vector<double> &rowYs)
{
    const double width = chartRect.width();
    std::vector<QLineF> lines;
    for (double y : rowYs)
        lines.emplace_back(0, y, width, y);
    for (double x : gridColumnXs(width, gridColumns))
        lines.emplace_back(x, chartRect.top() - headerPadding, x, chartRect.bottom());
    return lines;
}

std::vector<double> priceLabelValues(double paneHeight, int gridRows, double scaleY, double minValue)
{
    const double rowSpace = paneHeight / gridRows;
    std::vector<double> values;
    // Runs from the top row down: height 300, 3 rows, scale 2 and minimum 50 give 200, 150, 100
    // and 50.
    for (int i = 0; i <= gridRows; ++i)
        values.push_back((gridRows - i) * rowSpace / scaleY + minValue);
    return values;
}

QPointF priceLabelOrigin(int index, double paneHeight, int gridRows, double paneWidth, double headerPadding,
                         double textWidth, double textHeight, VerticalTextAlignment alignment)
{
    const double rowSpace = paneHeight / gridRows;
    const double x = alignment == VerticalTextAlignment::left ? 0 : paneWidth - textWidth;
    const double y = index == 0 ? headerPadding : rowSpace * index - textHeight + headerPadding;
    return {x, y};
}

QString fixedDecimalText(std::optional<double> value, int decimals)
{
    // This text has two decimals whatever the decimals argument says.
    if (!value || std::isnan(*value))
        return QStringLiteral("0.00");
    return QString::number(*value, 'f', decimals);
}

} // namespace tavrin
