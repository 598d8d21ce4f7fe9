#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace tavrin {

// The small line icons of the form fields, drawn rather than loaded so
// that they take any theme colour.
enum class FieldGlyph { arrowDown, arrowUp, arrowLeft, arrowRight, search, clear };

void paintFieldGlyph(QPainter &painter, const QRectF &box, FieldGlyph glyph, const QColor &color);
QIcon fieldGlyphIcon(FieldGlyph glyph, const QColor &color, int size = 20);

} // namespace tavrin
