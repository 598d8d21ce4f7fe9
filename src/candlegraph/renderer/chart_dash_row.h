#pragma once

#include <QRectF>
#include <QtGlobal>

#include <vector>

class QPainter;

namespace tavrin {

// Rectangles of one colour (a dashed line's dashes) drawn as one image in
// one call, for a canvas whose pixels the chart cannot write itself (a
// widget's).
//
// The painter sets up each rectangle of a fill on its own: the hundreds of
// short dashes across a chart cost more in that set-up than in their
// pixels. Drawn into a small image and that image drawn once, they take one
// set-up; the pixels are those the canvas's fill of each rectangle gives.
//
// Takes the rectangles (in the canvas's coordinates) when each lies on
// whole device pixels and the canvas maps them without turning: true when
// drawn, false (nothing drawn) otherwise.
bool drawDashRow(QPainter &canvas, const std::vector<QRectF> &dashes, quint32 color);

} // namespace tavrin
