/*
 * Draws small chart icons as strokes whose points are fractions of the given box, so one set of
 * numbers serves every size. The line glyphs build a path that is stroked at the end, while the
 * candlestick draws directly with the pen already set.
 */
#include "app/modules/home/widgets/chart/chart_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// Maps fractions to the box, with y growing downwards: in a box 20 px wide starting at 10, x =
// 0.28 lands at 15.6.
QPointF at(const QRectF &box, qreal x, qreal y) { return {box.left() + box.width() * x, box.top() + box.height() * y}; }

void candlestick(QPainter &painter, const QRectF &box, const QColor &color)
{
    // Two candles with their wicks.
    const struct {
        // Fractions of the box from top to bottom, so each row has to rise from wickTop to
        // wickBottom.
        qreal x, wickTop, bodyTop, bodyBottom, wickBottom;
    } candles[] = {{0.32, 0.12, 0.3, 0.68, 0.88}, {0.68, 0.2, 0.38, 0.62, 0.8}};
    for (const auto &c : candles) {
        // The wick is drawn in two pieces that end at the body, which is then filled a fifth of
        // the box wide.
        painter.drawLine(at(box, c.x, c.wickTop), at(box, c.x, c.bodyTop));
        painter.drawLine(at(box, c.x, c.bodyBottom), at(box, c.x, c.wickBottom));
        const QRectF body(at(box, c.x - 0.1, c.bodyTop), at(box, c.x + 0.1, c.bodyBottom));
        painter.fillRect(body, color);
    }
}

} // namespace

void paintChartGlyph(QPainter &painter, const QRectF &box, ChartGlyph glyph, const QColor &color)
{
    // Paired with restore() below, so the caller's pen, brush and render hints come back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the box, about 1.6 px at 18 px, and stays at 1.2 px for boxes narrower
    // than 13.2 px.
    QPen pen(color, std::max<qreal>(1.2, box.width() / 11));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // drawPath() also fills with the current brush, which would turn the open check and chevron
    // into solid shapes.
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (glyph) {
    case ChartGlyph::chevronDown:
        path.moveTo(at(box, 0.28, 0.4));
        path.lineTo(at(box, 0.5, 0.62));
        path.lineTo(at(box, 0.72, 0.4));
        break;
    case ChartGlyph::check:
        path.moveTo(at(box, 0.2, 0.52));
        path.lineTo(at(box, 0.42, 0.72));
        path.lineTo(at(box, 0.8, 0.3));
        break;
    case ChartGlyph::lineChart:
        path.moveTo(at(box, 0.12, 0.72));
        path.lineTo(at(box, 0.38, 0.44));
        path.lineTo(at(box, 0.58, 0.6));
        path.lineTo(at(box, 0.88, 0.26));
        break;
    case ChartGlyph::candlestick:
        candlestick(painter, box, color);
        break;
    }
    // The path is still empty after the candlestick, so this adds nothing to it.
    painter.drawPath(path);
    painter.restore();
}

} // namespace tavrin
