#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

#include <cstddef>
#include <functional>

class QPainter;

namespace tavrin {

// How many icons the box rows hold (every Icon from kFirstBoxIcon up to
// kFirstSvgIcon).
std::size_t boxIconCount();

// Whether the icon is one of the box rows.
constexpr bool isBoxIcon(Icon icon) { return icon >= kFirstBoxIcon && icon < kFirstSvgIcon; }

// Draws a box row into `box` in one colour, its lines as wide as its row's
// pen says (in pixels of the box, or in units of the 24 grid for the rows
// drawn on it).
void paintBoxIcon(QPainter &painter, const QRectF &box, Icon icon, const QColor &color);
// The same with the colour of a mark drawn over the row's fill (a tick on
// a filled disc); without it the mark is markOver(color).
void paintBoxIcon(QPainter &painter, const QRectF &box, Icon icon, const QColor &color, const QColor &mark);

// The mark that reads over a fill of the ink: black on a light ink, white
// on a dark one.
QColor markOver(const QColor &ink);

// A box row as an icon of the logical size, painted at one and at two
// device pixels a point.
QIcon boxIcon(Icon icon, const QColor &color, int size);

// A box row in a square pixmap of `size` logical pixels at the device
// pixel ratio.
QPixmap boxIconPixmap(Icon icon, int size, const QColor &color, qreal devicePixelRatio = 1);

// A box row as an icon of one pixmap at two device pixels a point, for
// small controls that are sharp on every screen.
QIcon sharpBoxIcon(Icon icon, const QColor &color, int size);

// A box row as an icon of one pixmap of the side, for views that tint it or
// scale it themselves (dialog titles, tiles).
QIcon singleScaleBoxIcon(Icon icon, const QColor &color = Qt::black, int side = 32);

// A square icon of the logical size that `paint` draws on a square of that
// side, painted at one and at two device pixels a point.
QIcon paintedIcon(int size, const std::function<void(QPainter &painter, qreal side)> &paint);

} // namespace tavrin
