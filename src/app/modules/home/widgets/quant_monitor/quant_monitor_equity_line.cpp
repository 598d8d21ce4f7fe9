#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_line.h"

#include "candlegraph/renderer/flattened_stroke.h"
#include "candlegraph/renderer/row_bands.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The spans of the area's fill drawn at once: under what the raster
// engine shares out among its threads (a plain fill of 88 rows already
// went there), and the least device rows of a band.
constexpr qsizetype kEquityFillSpans = 48;
constexpr qsizetype kEquityFillLeastRows = 16;


void forEachEquityRowBand(QPainter &painter, const QRect &reach, qsizetype lineRuns,
                          const std::function<void(const QRect &)> &paint)
{
    // Qt's raster engine hands a fill of about a hundred spans or more to
    // its thread pool and waits for it, which on a busy machine costs a
    // frame several times the drawing itself (up to 11 ms for the area
    // under six spots). A sharp fill has a span for each piece of a row:
    // the pieces the line's runs leave, cut again by the region painted,
    // so the more pieces a row can have, the fewer rows a band holds. A
    // line that turns very often would need bands too thin to pay; it
    // keeps bands of the least height. The bands' edges are whole rows, so
    // every pixel takes the colour it takes drawn at once.
    const QPaintEngine *engine = painter.paintEngine();
    const qsizetype painted = engine ? std::max(1, engine->systemClip().rectCount()) : 1;
    const qsizetype clipPieces = painter.hasClipping() ? std::max(1, painter.clipRegion().rectCount()) : 1;
    const qsizetype rowPieces = std::max<qsizetype>(1, lineRuns) + painted + clipPieces - 2;
    const int deviceRows = int(std::clamp<qsizetype>(kEquityFillSpans / rowPieces, kEquityFillLeastRows, kEquityFillSpans));
    const qreal ratio = painter.device() ? std::max<qreal>(1, painter.device()->devicePixelRatioF()) : 1;
    const int band = std::max(1, int(std::floor(deviceRows / ratio)));
    painter.save();
    const bool clipped = painter.hasClipping();
    const QRegion clip = painter.clipRegion();
    forEachRowBand(reach, band, [&](const QRect &part) {
        if (clipped)
            painter.setClipRegion(clip.intersected(part));
        else
            painter.setClipRect(part);
        paint(part);
    });
    painter.restore();
}

// Which side of the rows from `top` to `bottom` a spot lies on: -1 above
// them, 1 below, 0 within a row of them. A row is filled where the middle
// of its pixels lies inside the area; the row to spare keeps that true at
// any pixel ratio.
int equitySideOfRows(const QPointF &spot, qreal top, qreal bottom)
{
    if (spot.y() < top - 1)
        return -1;
    if (spot.y() > bottom + 1)
        return 1;
    return 0;
}

} // namespace

void paintEquityInRowBands(QPainter &painter, const QRect &reach, qsizetype lineRuns,
                           const std::function<void()> &paint)
{
    forEachEquityRowBand(painter, reach, lineRuns, [&](const QRect &) { paint(); });
}

void fillEquityAreaInRowBands(QPainter &painter, const QRect &reach, const QList<QPointF> &spots, qreal bottom,
                              const QBrush &brush)
{
    if (spots.size() < 2)
        return;
    forEachEquityRowBand(painter, reach, equityLineRuns(spots), [&](const QRect &band) {
        const qreal top = band.top();
        const qreal end = band.top() + band.height();
        QPainterPath area;
        area.reserve(64);
        area.moveTo(spots.first());
        int before = equitySideOfRows(spots.first(), top, end);
        for (qsizetype i = 1; i < spots.size(); ++i) {
            const int side = equitySideOfRows(spots[i], top, end);
            // Kept: a spot within the rows, and the ends of each run on one
            // side of them.
            const bool last = i + 1 == spots.size();
            if (side == 0 || side != before || last || equitySideOfRows(spots[i + 1], top, end) != side)
                area.lineTo(spots[i]);
            before = side;
        }
        area.lineTo(spots.last().x(), bottom);
        area.lineTo(spots.first().x(), bottom);
        area.closeSubpath();
        painter.fillPath(area, brush);
    });
}

qsizetype equityLineRuns(const QList<QPointF> &spots)
{
    qsizetype runs = 1;
    int heading = 0;
    for (qsizetype i = 1; i < spots.size(); ++i) {
        const qreal rise = spots[i].y() - spots[i - 1].y();
        const int now = rise > 0 ? 1 : rise < 0 ? -1 : 0;
        if (now != 0 && heading != 0 && now != heading)
            ++runs;
        if (now != 0)
            heading = now;
    }
    return runs;
}

QPointF equitySpotPlace(const QuantMonitorEquityChart &chart, const QPointF &spot, const QRectF &area)
{
    const double spanY = chart.maxY - chart.minY;
    const double fx = chart.maxX > 0 ? spot.x() / chart.maxX : 0;
    const double fy = spanY > 0 ? (spot.y() - chart.minY) / spanY : 0.5;
    return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
}

void paintEquityLines(QPainter &painter, const QuantMonitorEquityChart &chart, const QRectF &area, const QRect &canvas,
                      const QColor &accent)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = accent;
    fill.setAlphaF(0.14);
    for (const QList<QPointF> &spots : chart.lines) {
        QList<QPointF> placed;
        placed.reserve(spots.size());
        for (const QPointF &spot : spots)
            placed.append(equitySpotPlace(chart, spot, area));
        // Thousands of spots over a few hundred pixels: the stroke is the
        // dearest part of the paint.
        placed = QuantMonitorEquityChart::perPixelColumn(placed);
        QPainterPath path;
        path.reserve(int(placed.size()) + 3);
        path.moveTo(placed.first());
        for (qsizetype i = 1; i < placed.size(); ++i)
            path.lineTo(placed[i]);
        if (placed.size() > 1) {
            QRectF under = path.boundingRect();
            under.setBottom(std::max(under.bottom(), area.bottom()));
            const QRect reach = canvas & under.toAlignedRect();
            // The area's only slanted edge lies under the 2 px line drawn
            // next, which smooths it: filled without antialiasing, the
            // area costs a fraction of a smoothed fill on every frame of
            // motion and looks the same. One span a row, in bands of rows
            // it stays on this thread.
            painter.setRenderHint(QPainter::Antialiasing, false);
            fillEquityAreaInRowBands(painter, reach, placed, area.bottom(), fill);
            painter.setRenderHint(QPainter::Antialiasing, true);
        }
        // A line of hundreds of pieces: drawn piece by piece as lines, not
        // as the outline Qt's stroker makes of the whole path and fills
        // (several times dearer, on every frame of motion).
        strokeFlattened(painter, path, QPen(accent, 2));
    }
    if (chart.spotCount == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(equitySpotPlace(chart, chart.lines.first().first(), area), 3.5, 3.5);
    }
}

} // namespace tavrin
