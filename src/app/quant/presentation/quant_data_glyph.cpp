#include "app/quant/presentation/quant_data_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace tavrin {

namespace {

void paintGlyph(QPainter &painter, qreal s, QuantDataGlyph glyph, const QColor &color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.2, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const auto at = [s](qreal fx, qreal fy) { return QPointF(fx * s, fy * s); };
    const auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { painter.drawLine(at(x1, y1), at(x2, y2)); };
    const auto poly = [&](std::initializer_list<QPointF> points) { painter.drawPolyline(QPolygonF(points)); };
    switch (glyph) {
    case QuantDataGlyph::upload:
        line(0.5, 0.7, 0.5, 0.18);
        poly({at(0.3, 0.36), at(0.5, 0.16), at(0.7, 0.36)});
        line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDataGlyph::uploadFile:
        poly({at(0.58, 0.1), at(0.22, 0.1), at(0.22, 0.9), at(0.78, 0.9), at(0.78, 0.3), at(0.58, 0.1), at(0.58, 0.3),
              at(0.78, 0.3)});
        line(0.5, 0.76, 0.5, 0.46);
        poly({at(0.38, 0.57), at(0.5, 0.45), at(0.62, 0.57)});
        break;
    case QuantDataGlyph::download:
        line(0.5, 0.16, 0.5, 0.66);
        poly({at(0.3, 0.48), at(0.5, 0.68), at(0.7, 0.48)});
        line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDataGlyph::cleaning:
        line(0.62, 0.12, 0.5, 0.46);
        painter.drawPolygon(QPolygonF({at(0.28, 0.46), at(0.72, 0.46), at(0.8, 0.88), at(0.2, 0.88)}));
        line(0.4, 0.66, 0.38, 0.88);
        line(0.6, 0.66, 0.62, 0.88);
        break;
    case QuantDataGlyph::remove:
        line(0.2, 0.26, 0.8, 0.26);
        line(0.4, 0.26, 0.42, 0.14);
        line(0.42, 0.14, 0.58, 0.14);
        line(0.58, 0.14, 0.6, 0.26);
        painter.drawPolygon(QPolygonF({at(0.28, 0.26), at(0.72, 0.26), at(0.68, 0.88), at(0.32, 0.88)}));
        break;
    case QuantDataGlyph::eye: {
        QPainterPath path(at(0.08, 0.5));
        path.quadTo(at(0.5, 0.08), at(0.92, 0.5));
        path.quadTo(at(0.5, 0.92), at(0.08, 0.5));
        painter.drawPath(path);
        painter.drawEllipse(at(0.5, 0.5), 0.13 * s, 0.13 * s);
        break;
    }
    case QuantDataGlyph::file:
        poly({at(0.58, 0.1), at(0.22, 0.1), at(0.22, 0.9), at(0.78, 0.9), at(0.78, 0.3), at(0.58, 0.1), at(0.58, 0.3),
              at(0.78, 0.3)});
        line(0.34, 0.55, 0.66, 0.55);
        line(0.34, 0.72, 0.66, 0.72);
        break;
    case QuantDataGlyph::sensor:
        painter.drawEllipse(at(0.5, 0.5), 0.08 * s, 0.08 * s);
        painter.drawArc(QRectF(at(0.27, 0.27), at(0.73, 0.73)), 40 * 16, 100 * 16);
        painter.drawArc(QRectF(at(0.27, 0.27), at(0.73, 0.73)), 220 * 16, 100 * 16);
        painter.drawArc(QRectF(at(0.1, 0.1), at(0.9, 0.9)), 40 * 16, 100 * 16);
        painter.drawArc(QRectF(at(0.1, 0.1), at(0.9, 0.9)), 220 * 16, 100 * 16);
        break;
    case QuantDataGlyph::folder:
        poly({at(0.1, 0.8), at(0.1, 0.22), at(0.4, 0.22), at(0.48, 0.32), at(0.9, 0.32), at(0.9, 0.8), at(0.1, 0.8)});
        break;
    case QuantDataGlyph::info:
        painter.drawEllipse(at(0.5, 0.5), 0.4 * s, 0.4 * s);
        line(0.5, 0.46, 0.5, 0.72);
        painter.drawPoint(at(0.5, 0.31));
        break;
    case QuantDataGlyph::calendar:
        painter.drawRoundedRect(QRectF(at(0.14, 0.2), at(0.86, 0.86)), 0.08 * s, 0.08 * s);
        line(0.14, 0.4, 0.86, 0.4);
        line(0.34, 0.1, 0.34, 0.28);
        line(0.66, 0.1, 0.66, 0.28);
        break;
    case QuantDataGlyph::chevronLeft:
        poly({at(0.62, 0.25), at(0.38, 0.5), at(0.62, 0.75)});
        break;
    case QuantDataGlyph::chevronRight:
        poly({at(0.38, 0.25), at(0.62, 0.5), at(0.38, 0.75)});
        break;
    case QuantDataGlyph::close:
        line(0.26, 0.26, 0.74, 0.74);
        line(0.74, 0.26, 0.26, 0.74);
        break;
    case QuantDataGlyph::expandMore:
        poly({at(0.26, 0.4), at(0.5, 0.64), at(0.74, 0.4)});
        break;
    case QuantDataGlyph::expandLess:
        poly({at(0.26, 0.6), at(0.5, 0.36), at(0.74, 0.6)});
        break;
    case QuantDataGlyph::refresh:
        painter.drawArc(QRectF(at(0.18, 0.18), at(0.82, 0.82)), 60 * 16, 280 * 16);
        poly({at(0.62, 0.1), at(0.68, 0.24), at(0.54, 0.3)});
        break;
    case QuantDataGlyph::error:
        painter.drawEllipse(at(0.5, 0.5), 0.4 * s, 0.4 * s);
        line(0.5, 0.28, 0.5, 0.56);
        painter.drawPoint(at(0.5, 0.7));
        break;
    case QuantDataGlyph::sort:
        poly({at(0.32, 0.42), at(0.5, 0.24), at(0.68, 0.42)});
        poly({at(0.32, 0.58), at(0.5, 0.76), at(0.68, 0.58)});
        break;
    }
}

} // namespace

QIcon quantDataIcon(QuantDataGlyph glyph, const QColor &color, int size)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(int(size * ratio), int(size * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintGlyph(painter, size, glyph, color);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tavrin
