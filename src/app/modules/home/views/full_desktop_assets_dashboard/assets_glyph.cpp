/*
 * Draws one-colour line icons as vector strokes, either straight onto a caller's painter or into a
 * pixmap that becomes a QIcon. Each shape is written in coordinates of a 16-unit grid, which are
 * mapped onto the given box, so the same numbers serve every size. The icon function only prepares
 * a transparent pixmap and leaves the drawing to the painting function.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

void paintAssetsGlyph(QPainter &painter, AssetsGlyph glyph, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale: in a box 32 wide and 16 high the glyph spans 16, with 8
    // free on the left and right.
    const double s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    const double u = s / 16; // drawn on a 16-unit grid
    // The stroke scales with the glyph but stays at least 1.2 wide: a box of 16 gives 1.5, while a
    // box of 10 would give 0.94 and gets 1.2.
    QPen pen(color, std::max(1.2, 1.5 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Grid point (8, 8) falls on the box's centre. In a 32 by 32 box at the origin u is 2, so p(4,
    // 6) becomes (8, 12).
    const auto p = [&](double x, double y) { return QPointF(c.x() + (x - 8) * u, c.y() + (y - 8) * u); };
    switch (glyph) {
    case AssetsGlyph::arrowDown:
        painter.drawLine(p(8, 2), p(8, 13));
        painter.drawPolyline(QList<QPointF>{p(3.5, 8.5), p(8, 13), p(12.5, 8.5)});
        break;
    case AssetsGlyph::arrowUp:
        painter.drawLine(p(8, 14), p(8, 3));
        painter.drawPolyline(QList<QPointF>{p(3.5, 7.5), p(8, 3), p(12.5, 7.5)});
        break;
    case AssetsGlyph::transfer:
        painter.drawLine(p(2, 5.5), p(14, 5.5));
        painter.drawPolyline(QList<QPointF>{p(11, 2.5), p(14, 5.5), p(11, 8.5)});
        painter.drawLine(p(14, 10.5), p(2, 10.5));
        painter.drawPolyline(QList<QPointF>{p(5, 7.5), p(2, 10.5), p(5, 13.5)});
        break;
    case AssetsGlyph::refresh: {
        const QRectF ring(p(2.5, 2.5), p(13.5, 13.5));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc runs from 60 to 350 degrees, and the arrow head sits at its start, beside the
        // 70-degree gap.
        painter.drawArc(ring, 60 * 16, 290 * 16);
        painter.drawPolyline(QList<QPointF>{p(9.5, 1.2), p(11.2, 3.4), p(8.8, 4.9)});
        break;
    }
    case AssetsGlyph::calendar:
        painter.drawRoundedRect(QRectF(p(2, 3.5), p(14, 14)), 1.5 * u, 1.5 * u);
        painter.drawLine(p(2, 7), p(14, 7));
        painter.drawLine(p(5.5, 2), p(5.5, 5));
        painter.drawLine(p(10.5, 2), p(10.5, 5));
        break;
    case AssetsGlyph::close:
        painter.drawLine(p(4, 4), p(12, 12));
        painter.drawLine(p(12, 4), p(4, 12));
        break;
    case AssetsGlyph::receipt: {
        QPainterPath path(p(3, 1.5));
        path.lineTo(p(13, 1.5));
        path.lineTo(p(13, 14.5));
        path.lineTo(p(11.3, 13.2));
        path.lineTo(p(9.6, 14.5));
        path.lineTo(p(8, 13.2));
        path.lineTo(p(6.4, 14.5));
        path.lineTo(p(4.7, 13.2));
        path.lineTo(p(3, 14.5));
        path.closeSubpath();
        painter.drawPath(path);
        painter.drawLine(p(5.5, 5), p(10.5, 5));
        painter.drawLine(p(5.5, 8), p(10.5, 8));
        break;
    }
    case AssetsGlyph::chevronDown:
        painter.drawPolyline(QList<QPointF>{p(4, 6), p(8, 10), p(12, 6)});
        break;
    case AssetsGlyph::search:
        painter.drawEllipse(QRectF(p(2.5, 2.5), p(11, 11)));
        painter.drawLine(p(10.2, 10.2), p(14, 14));
        break;
    case AssetsGlyph::grid:
        for (const double x : {2.5, 9.0}) {
            for (const double y : {2.5, 9.0})
                painter.drawRoundedRect(QRectF(p(x, y), p(x + 4.5, y + 4.5)), u, u);
        }
        break;
    case AssetsGlyph::circle:
        painter.drawEllipse(QRectF(p(3, 3), p(13, 13)));
        break;
    }
    painter.restore();
}

QIcon assetsGlyphIcon(AssetsGlyph glyph, int size, const QColor &color)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap's pixels are undefined, so they must be cleared before the strokes go over
    // them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintAssetsGlyph(painter, glyph, QRectF(0, 0, size, size), color);
    // Ending here finishes the drawing before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
