#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <functional>

class QBrush;
class QColor;
class QPainter;

namespace tavrin {

// The line and the area under it of an equity chart: pure drawing, on
// whatever thread paints the frame.

// Where a spot of the chart lies in the plot `area`.
QPointF equitySpotPlace(const QuantMonitorEquityChart &chart, const QPointF &spot, const QRectF &area);

// Calls `paint` once for each band of rows of `reach`, the painter clipped
// to the band (within any clip it had): drawn so, a sharp fill stays on
// the painting thread and looks as drawn at once. `lineRuns` is how many
// runs that only rise or only fall the outline's top has (a row meets the
// fill at most that many times); the bands are lower the more pieces a row
// can fall into.
void paintEquityInRowBands(QPainter &painter, const QRect &reach, qsizetype lineRuns,
                           const std::function<void()> &paint);
// How many runs that only rise or only fall the spots' heights make.
qsizetype equityLineRuns(const QList<QPointF> &spots);
// Fills the area under the line through the spots (x growing) down to
// `bottom` without antialiasing, in the bands of paintEquityInRowBands.
// Each band is given only what crosses its rows: a run of spots that all
// lie above the band, or all below it, stands as the straight piece
// between its ends, which crosses none of the band's rows either, so every
// pixel takes the colour the whole area gives it. A band then holds a few
// pieces of a line of thousands, not all of them.
void fillEquityAreaInRowBands(QPainter &painter, const QRect &reach, const QList<QPointF> &spots, qreal bottom,
                              const QBrush &brush);

// Draws the chart's lines, 2 px wide in the accent, with the area under
// each filled in the accent at 14 % and, for a single spot, its dot, over
// what the painter's canvas `canvas` (its whole rectangle) already holds.
void paintEquityLines(QPainter &painter, const QuantMonitorEquityChart &chart, const QRectF &area, const QRect &canvas,
                      const QColor &accent);

} // namespace tavrin
