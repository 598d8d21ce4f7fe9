#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrin {

// The top bar and the funding dialog draw their icons in a square as wide
// as the box they are given.
void paintDesktopBarGlyph(QPainter &painter, const QRectF &box, Icon glyph, const QColor &color);

} // namespace tavrin
