#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrin {

// The small line icons of the chart controls.
enum class ChartGlyph { chevronDown, check, candlestick, lineChart };

void paintChartGlyph(QPainter &painter, const QRectF &box, ChartGlyph glyph, const QColor &color);

} // namespace tavrin
