#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrin {

// The small line icons of the docking workspace.
enum class DockGlyph { pin, pinFilled, more, close, plus, chevronDown, dashboard };

void paintDockGlyph(QPainter &painter, const QRectF &box, DockGlyph glyph, const QColor &color);

} // namespace tavrin
