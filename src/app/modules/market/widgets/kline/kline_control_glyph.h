#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrin {

// The line icons of the candle chart's controls.
enum class KlineControlGlyph {
    pen,
    undo,
    clear,
    gear,
    openInFull,
    checkCircle,
    lineChart,
    horizontalRule,
    verticalSwap,
    candlestick,
    monthGrid,
    barChart,
};

// Draws the glyph in one colour inside the box (square boxes look best).
void paintKlineControlGlyph(QPainter &painter, const QRectF &box, KlineControlGlyph glyph, const QColor &color);

} // namespace tavrin
