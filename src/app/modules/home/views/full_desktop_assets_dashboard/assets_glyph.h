#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace tavrin {

// The line icons of the assets screens, drawn in one colour.
enum class AssetsGlyph { arrowDown, arrowUp, transfer, refresh, calendar, close, receipt, chevronDown, search, grid, circle };

void paintAssetsGlyph(QPainter &painter, AssetsGlyph glyph, const QRectF &box, const QColor &color);
QIcon assetsGlyphIcon(AssetsGlyph glyph, int size, const QColor &color);

} // namespace tavrin
