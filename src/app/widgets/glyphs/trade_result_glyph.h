#pragma once

#include <QColor>
#include <QPixmap>

namespace tavrin {

// The line icons of the result dialog, drawn in one colour.
enum class TradeResultGlyph { check, cross, errorOutline, clock, business, close, save, share };

// The glyph in a square of `size` logical pixels.
QPixmap tradeResultGlyph(TradeResultGlyph glyph, int size, const QColor &color, qreal devicePixelRatio = 1);

} // namespace tavrin
