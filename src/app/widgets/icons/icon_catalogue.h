#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QIcon>
#include <QPainterPath>

#include <cstddef>
#include <vector>

class QPainter;

namespace tavrin {

// How many icons the catalogue holds (every Icon below this, as a number).
std::size_t iconCount();

// The icon's outline on its 24 by 24 grid, as the strokes drawn one over
// another (most icons are one).
const std::vector<QPainterPath> &iconStrokes(Icon icon);

// Draws the icon into the square `box` in one colour, its lines
// `strokeWidth` grid units wide with round ends.
void paintIcon(QPainter &painter, const QRectF &box, Icon icon, const QColor &color, qreal strokeWidth = 1.8);

// The icon drawn in black on a square of `side` pixels; views tint it in
// their own colour.
QIcon lineIcon(Icon icon, int side = 48, qreal strokeWidth = 1.8);

} // namespace tavrin
