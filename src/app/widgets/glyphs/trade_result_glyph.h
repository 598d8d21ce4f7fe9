#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QPixmap>

namespace tavrin {

// A box row of the result dialog in a square of `size` logical pixels.
QPixmap tradeResultGlyph(Icon glyph, int size, const QColor &color, qreal devicePixelRatio = 1);

} // namespace tavrin
