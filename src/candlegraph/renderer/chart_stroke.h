#pragma once

#include <QLineF>
#include <QtGlobal>

class QPainter;

namespace tavrin {

// A straight stroke with flat ends in an ARGB colour, in the canvas's
// current transform.
void strokeChartLine(QPainter &canvas, QLineF line, quint32 color, double width);

// The ARGB colour with its alpha scaled by opacity (0 to 1), to the nearest
// whole step.
quint32 scaledAlpha(quint32 color, double opacity);

} // namespace tavrin
