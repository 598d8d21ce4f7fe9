/*
 * Draws each glyph as vector shapes scaled to the given box, with the painter's state saved before
 * and restored after. Most shapes are placed from the box's centre in parts of its half width r,
 * while the pin uses a grid of 24 units from the top left corner. Both scales come from the width
 * alone, so the box should be square.
 */
#include "app/modules/home/widgets/workspace/dock_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

void paintPin(QPainter &painter, const QRectF &b, const QColor &color, bool filled)
{
    // In a box 24 px wide a unit is 1 px; at 12 px it is half a pixel, and the needle runs from y
    // = 7 to 10.5.
    const double u = b.width() / 24;
    QPainterPath head;
    head.moveTo(b.left() + 8 * u, b.top() + 3 * u);
    head.lineTo(b.left() + 16 * u, b.top() + 3 * u);
    head.lineTo(b.left() + 15 * u, b.top() + 10 * u);
    head.lineTo(b.left() + 18 * u, b.top() + 14 * u);
    head.lineTo(b.left() + 6 * u, b.top() + 14 * u);
    head.lineTo(b.left() + 9 * u, b.top() + 10 * u);
    head.closeSubpath();
    if (filled)
        painter.fillPath(head, color);
    painter.drawPath(head);
    painter.drawLine(QPointF(b.left() + 12 * u, b.top() + 14 * u), QPointF(b.left() + 12 * u, b.top() + 21 * u));
}

} // namespace

void paintDockGlyph(QPainter &painter, const QRectF &box, DockGlyph glyph, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen grows with the box but is never thinner than 1.2 px: a width of 14 gives 1.2, a
    // width of 28 gives 2.
    QPen pen(color, std::max(1.2, box.width() / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    const double r = box.width() / 2;
    switch (glyph) {
    case DockGlyph::pin:
    case DockGlyph::pinFilled:
        paintPin(painter, box, color, glyph == DockGlyph::pinFilled);
        break;
    case DockGlyph::more:
        // Without a pen the dots keep their radius of 0.13 r; the outline would make them larger.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const double dx : {-0.55, 0.0, 0.55})
            painter.drawEllipse(QPointF(c.x() + dx * r, c.y()), r * 0.13, r * 0.13);
        break;
    case DockGlyph::close:
        painter.drawLine(QPointF(c.x() - 0.45 * r, c.y() - 0.45 * r), QPointF(c.x() + 0.45 * r, c.y() + 0.45 * r));
        painter.drawLine(QPointF(c.x() + 0.45 * r, c.y() - 0.45 * r), QPointF(c.x() - 0.45 * r, c.y() + 0.45 * r));
        break;
    case DockGlyph::plus:
        painter.drawLine(QPointF(c.x(), c.y() - 0.6 * r), QPointF(c.x(), c.y() + 0.6 * r));
        painter.drawLine(QPointF(c.x() - 0.6 * r, c.y()), QPointF(c.x() + 0.6 * r, c.y()));
        break;
    case DockGlyph::chevronDown:
        painter.drawPolyline(QPolygonF({QPointF(c.x() - 0.45 * r, c.y() - 0.2 * r), QPointF(c.x(), c.y() + 0.25 * r),
                                        QPointF(c.x() + 0.45 * r, c.y() - 0.2 * r)}));
        break;
    case DockGlyph::dashboard: {
        // Two columns of a tall and a low tile, in opposite order, span 0.84 r each way from the
        // centre. The gaps are 2 g = 0.24 r: on the left the tall tile ends at 0.096 r and the low
        // one starts at 0.336 r.
        const double s = 0.36 * r;
        const double g = 0.12 * r;
        painter.drawRoundedRect(QRectF(c.x() - g - 2 * s, c.y() - g - 2 * s, 2 * s, 2.6 * s), 1, 1);
        painter.drawRoundedRect(QRectF(c.x() + g, c.y() - g - 2 * s, 2 * s, 1.4 * s), 1, 1);
        painter.drawRoundedRect(QRectF(c.x() - g - 2 * s, c.y() + g + 0.6 * s, 2 * s, 1.4 * s), 1, 1);
        painter.drawRoundedRect(QRectF(c.x() + g, c.y() - g - 0.6 * s + g * 2, 2 * s, 2.6 * s), 1, 1);
        break;
    }
    }
    painter.restore();
}

} // namespace tavrin
