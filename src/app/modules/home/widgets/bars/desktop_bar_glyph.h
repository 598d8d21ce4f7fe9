#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrin {

// The stroked line icons of the top bar and the funding dialog, drawn in
// one colour inside a square box.
enum class DesktopBarGlyph { bank, wallet, gear, chevronDown, arrowUpRight, arrowDownLeft };

void paintDesktopBarGlyph(QPainter &painter, const QRectF &box, DesktopBarGlyph glyph, const QColor &color);

} // namespace tavrin
