#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace tavrin {

// The small line icons of the chart controls.
enum class ChartGlyph {
    chevronDown,
    check,
    candlestick,
    lineChart,
    // Three sliders.
    tune,
    grid,
    // Three rising bars.
    barChart,
    cross,
    plus,
    // An exclamation mark in a ring.
    errorOutline,
};

void paintChartGlyph(QPainter &painter, const QRectF &box, ChartGlyph glyph, const QColor &color);
// The glyph as an icon, for views that take one (dialog titles).
QIcon chartGlyphIcon(ChartGlyph glyph, const QColor &color = Qt::black);

} // namespace tavrin
