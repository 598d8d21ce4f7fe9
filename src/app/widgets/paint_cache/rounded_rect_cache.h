#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>

class QPainter;

namespace tavrin {

// Paints an antialiased rounded rectangle with a solid fill and outline as
// QPainter::drawRoundedRect does, from a picture drawn once per size, place
// within a pixel, radius and colours and kept. Views that repaint every
// display frame draw the same boxes again and again, and filling a large
// antialiased shape anew costs far more than copying its picture (the
// rasteriser splits big fills across its worker threads and wakes them for
// each one). Under a rotated or scaled painter it draws directly. An
// invalid fill colour fills nothing. Each thread keeps its own pictures.
void drawCachedRoundedRect(QPainter &painter, const QRectF &rect, double radius, const QColor &fill,
                           const QPen &outline = Qt::NoPen);

// Paints the same box at once, in bands of a few device lines: a box whose
// look changes every frame (a flash fading) keeps no picture, and the
// rasteriser hands a fill of more than 96 spans to its worker threads,
// which costs more than filling the box on the calling thread.
void drawBandedRoundedRect(QPainter &painter, const QRectF &rect, double radius, const QColor &fill,
                           const QPen &outline = Qt::NoPen);

} // namespace tavrin
