/*
 * Strokes straight lines and fades ARGB colours for the chart's painting code.
 */
#include "candlegraph/renderer/chart_stroke.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tavrin {

void strokeChartLine(QPainter &canvas, QLineF line, quint32 color, double width)
{
    QPen pen(QColor::fromRgba(color), width);
    // Qt's default square cap would lengthen the line by half its width at both ends. The pen
    // stays set on the canvas.
    pen.setCapStyle(Qt::FlatCap);
    canvas.setPen(pen);
    canvas.drawLine(line);
}

quint32 scaledAlpha(quint32 color, double opacity)
{
    // Alpha 0x80 at opacity 0.5 becomes 0x40.
    const double alpha = static_cast<double>(color >> 24) * std::clamp(opacity, 0.0, 1.0);
    return (color & 0x00ffffffu) | (static_cast<quint32>(std::lround(alpha)) << 24);
}

} // namespace tavrin
