#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

void paintDesktopBarGlyph(QPainter &painter, const QRectF &box, DesktopBarGlyph glyph, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.3, box.width() / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal x = box.x(), y = box.y(), s = box.width();
    const auto at = [&](qreal fx, qreal fy) { return QPointF(x + fx * s, y + fy * s); };
    switch (glyph) {
    case DesktopBarGlyph::bank:
        // A pediment over three columns on a base.
        painter.drawPolygon(QPolygonF({at(0.12, 0.36), at(0.5, 0.14), at(0.88, 0.36)}));
        for (const qreal column : {0.26, 0.5, 0.74})
            painter.drawLine(at(column, 0.46), at(column, 0.72));
        painter.drawLine(at(0.12, 0.84), at(0.88, 0.84));
        break;
    case DesktopBarGlyph::wallet:
        painter.drawRoundedRect(QRectF(at(0.12, 0.26), at(0.88, 0.8)), 0.1 * s, 0.1 * s);
        painter.drawLine(at(0.2, 0.26), at(0.66, 0.14));
        painter.drawRoundedRect(QRectF(at(0.6, 0.44), at(0.88, 0.62)), 0.05 * s, 0.05 * s);
        break;
    case DesktopBarGlyph::gear: {
        const QPointF c = at(0.5, 0.5);
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            painter.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 0.28 * s,
                             c + QPointF(std::cos(a), std::sin(a)) * 0.42 * s);
        }
        painter.drawEllipse(c, 0.27 * s, 0.27 * s);
        painter.drawEllipse(c, 0.1 * s, 0.1 * s);
        break;
    }
    case DesktopBarGlyph::chevronDown:
        painter.drawPolyline(QPolygonF({at(0.25, 0.38), at(0.5, 0.62), at(0.75, 0.38)}));
        break;
    case DesktopBarGlyph::arrowUpRight:
        painter.drawLine(at(0.25, 0.75), at(0.75, 0.25));
        painter.drawPolyline(QPolygonF({at(0.38, 0.25), at(0.75, 0.25), at(0.75, 0.62)}));
        break;
    case DesktopBarGlyph::arrowDownLeft:
        painter.drawLine(at(0.75, 0.25), at(0.25, 0.75));
        painter.drawPolyline(QPolygonF({at(0.25, 0.38), at(0.25, 0.75), at(0.62, 0.75)}));
        break;
    }
    painter.restore();
}

} // namespace tavrin
