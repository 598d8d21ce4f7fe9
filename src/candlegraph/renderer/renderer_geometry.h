#pragma once

#include "candlegraph/renderer/vertical_text_alignment.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

class ChartStyle;

// The arithmetic of the pane renderers, free of any canvas so that it can
// be checked number by number.

// A pane's value range after the degenerate cases are settled: a range
// that is not finite or is inverted becomes 0 to 1, a flat one is widened
// by 1 % of its value plus 0.01 on both sides.
struct SettledRange {
    double maxValue = 1;
    double minValue = 0;
};
SettledRange settleValueRange(double maxValue, double minValue);

// The main pane's values map into its rectangle less 5 at top and bottom.
QRectF mainContentRect(const QRectF &chartRect);
// Pixels per unit in the main pane, from the range as given (a flat range
// spans 0.5 to 1.5 times its value). Not finite for a range of 0 to 0.
double mainScaleY(double contentHeight, double givenMax, double givenMin);

// The vertical position of a value, and its inverse, for a pane whose top
// value sits at topY.
inline double valueToY(double value, double maxValue, double scaleY, double topY)
{
    return (maxValue - value) * scaleY + topY;
}
inline double yToValue(double y, double maxValue, double scaleY, double topY)
{
    return maxValue - (y - topY) / scaleY;
}

// The position of a volume bar's top: the bar measures from 0 at the
// pane's bottom whatever the pane's bottom value is.
inline double volumeToY(double value, double maxValue, double paneHeight, double topY)
{
    return (maxValue - value) * (paneHeight / maxValue) + topY;
}

// A bar of the given width centred on x between two vertical positions
// (given in either order).
QRectF centredBar(double x, double barWidth, double y1, double y2);

// The body and wick of one candle, from the positions of its prices.
struct CandleShape {
    QRectF body;
    QRectF wick;
    bool rising = true; // close at or above open: drawn in the rising colour
};
// A body shorter than wickWidth is stretched to wickWidth from the close
// (downward for a rising candle, upward for a falling one). Nothing when a
// position is not a number.
std::optional<CandleShape> candleShape(double yOpen, double yClose, double yHigh, double yLow, double x,
                                       double bodyWidth, double wickWidth);

// One segment of the time-sharing line: a cubic curve whose control
// points share the middle x. The first candle of a list (lastX == curX)
// starts its segment at x 0.
struct LineSegment {
    QPointF start;
    QPointF control1;
    QPointF control2;
    QPointF end;
};
LineSegment timeLineSegment(double lastX, double lastY, double curX, double curY);
// The time-sharing line's stroke width under a horizontal zoom.
double timeLineStrokeWidth(const ChartStyle &style, double zoomX);

// The y of each horizontal grid line (rows + 1) and the x of each vertical
// one (columns + 1).
std::vector<double> gridRowYs(double paneHeight, int gridRows, double headerPadding);
std::vector<double> gridColumnXs(double paneWidth, int gridColumns);

// The grid of a volume or secondary pane: a horizontal line across the
// pane at each given y, then columns + 1 vertical lines from the top of the
// header band down to the pane's bottom.
std::vector<QLineF> paneGridLines(const QRectF &chartRect, double headerPadding, int gridColumns,
                                  const std::vector<double> &rowYs);

// The values of the price labels, top first (rows + 1).
std::vector<double> priceLabelValues(double paneHeight, int gridRows, double scaleY, double minValue);
// The top-left corner of price label i: the label stands on its grid line,
// the top one hangs below the top line.
QPointF priceLabelOrigin(int index, double paneHeight, int gridRows, double paneWidth, double headerPadding,
                         double textWidth, double textHeight, VerticalTextAlignment alignment);

// A value with a fixed number of decimals; "0.00" when absent or not a
// number.
QString fixedDecimalText(std::optional<double> value, int decimals);

} // namespace tavrin
