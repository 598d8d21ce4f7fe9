#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace tavrin {

namespace {

void paintDashboardGlyph(QPainter &painter, qreal s, QuantDashboardGlyph glyph, const QColor &color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.2, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const auto at = [s](qreal fx, qreal fy) { return QPointF(fx * s, fy * s); };
    const auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { painter.drawLine(at(x1, y1), at(x2, y2)); };
    const auto poly = [&](std::initializer_list<QPointF> points) { painter.drawPolyline(QPolygonF(points)); };
    const auto box = [&](qreal x, qreal y, qreal w, qreal h, qreal r) {
        painter.drawRoundedRect(QRectF(at(x, y), at(x + w, y + h)), r * s, r * s);
    };
    const auto circle = [&](qreal x, qreal y, qreal r) { painter.drawEllipse(at(x, y), r * s, r * s); };
    switch (glyph) {
    case QuantDashboardGlyph::storefront:
        poly({at(0.12, 0.4), at(0.2, 0.16), at(0.8, 0.16), at(0.88, 0.4), at(0.12, 0.4)});
        poly({at(0.2, 0.44), at(0.2, 0.86), at(0.8, 0.86), at(0.8, 0.44)});
        poly({at(0.42, 0.86), at(0.42, 0.62), at(0.58, 0.62), at(0.58, 0.86)});
        break;
    case QuantDashboardGlyph::settings:
        circle(0.5, 0.5, 0.14);
        for (int i = 0; i < 8; ++i) {
            painter.save();
            painter.translate(at(0.5, 0.5));
            painter.rotate(45.0 * i);
            painter.drawLine(QPointF(0, -0.26 * s), QPointF(0, -0.38 * s));
            painter.restore();
        }
        circle(0.5, 0.5, 0.27);
        break;
    case QuantDashboardGlyph::dashboardCustomize:
        box(0.14, 0.14, 0.3, 0.3, 0.04);
        box(0.56, 0.14, 0.3, 0.3, 0.04);
        box(0.14, 0.56, 0.3, 0.3, 0.04);
        line(0.71, 0.58, 0.71, 0.86);
        line(0.57, 0.72, 0.85, 0.72);
        break;
    case QuantDashboardGlyph::playCircle:
        circle(0.5, 0.5, 0.38);
        painter.drawPolygon(QPolygonF({at(0.42, 0.34), at(0.66, 0.5), at(0.42, 0.66)}));
        break;
    case QuantDashboardGlyph::monitorHeart:
        box(0.1, 0.18, 0.8, 0.64, 0.08);
        poly({at(0.18, 0.52), at(0.36, 0.52), at(0.44, 0.36), at(0.56, 0.66), at(0.64, 0.52), at(0.82, 0.52)});
        break;
    case QuantDashboardGlyph::storage:
        box(0.14, 0.16, 0.72, 0.2, 0.04);
        box(0.14, 0.4, 0.72, 0.2, 0.04);
        box(0.14, 0.64, 0.72, 0.2, 0.04);
        line(0.24, 0.26, 0.3, 0.26);
        line(0.24, 0.5, 0.3, 0.5);
        line(0.24, 0.74, 0.3, 0.74);
        break;
    case QuantDashboardGlyph::chart:
    case QuantDashboardGlyph::showChart:
        poly({at(0.12, 0.12), at(0.12, 0.88), at(0.88, 0.88)});
        poly({at(0.22, 0.7), at(0.42, 0.48), at(0.58, 0.6), at(0.84, 0.3)});
        break;
    case QuantDashboardGlyph::plus:
        line(0.5, 0.18, 0.5, 0.82);
        line(0.18, 0.5, 0.82, 0.5);
        break;
    case QuantDashboardGlyph::upload:
        line(0.5, 0.7, 0.5, 0.18);
        poly({at(0.3, 0.36), at(0.5, 0.16), at(0.7, 0.36)});
        line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDashboardGlyph::download:
        line(0.5, 0.16, 0.5, 0.66);
        poly({at(0.3, 0.48), at(0.5, 0.68), at(0.7, 0.48)});
        line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDashboardGlyph::cloudUpload: {
        QPainterPath cloud(at(0.28, 0.74));
        cloud.cubicTo(at(0.04, 0.74), at(0.06, 0.42), at(0.28, 0.44));
        cloud.cubicTo(at(0.32, 0.18), at(0.68, 0.18), at(0.72, 0.42));
        cloud.cubicTo(at(0.96, 0.42), at(0.96, 0.74), at(0.72, 0.74));
        painter.drawPath(cloud);
        line(0.5, 0.8, 0.5, 0.5);
        poly({at(0.4, 0.6), at(0.5, 0.5), at(0.6, 0.6)});
        break;
    }
    case QuantDashboardGlyph::more:
        painter.setBrush(color);
        for (qreal y : {0.24, 0.5, 0.76})
            circle(0.5, y, 0.06);
        break;
    case QuantDashboardGlyph::play:
        painter.drawPolygon(QPolygonF({at(0.3, 0.2), at(0.78, 0.5), at(0.3, 0.8)}));
        break;
    case QuantDashboardGlyph::edit:
    case QuantDashboardGlyph::rename:
        painter.drawPolygon(QPolygonF({at(0.2, 0.8), at(0.24, 0.62), at(0.66, 0.2), at(0.8, 0.34), at(0.38, 0.76)}));
        if (glyph == QuantDashboardGlyph::rename)
            line(0.5, 0.86, 0.86, 0.86);
        break;
    case QuantDashboardGlyph::remove:
        line(0.2, 0.26, 0.8, 0.26);
        poly({at(0.4, 0.26), at(0.42, 0.14), at(0.58, 0.14), at(0.6, 0.26)});
        painter.drawPolygon(QPolygonF({at(0.28, 0.26), at(0.72, 0.26), at(0.68, 0.88), at(0.32, 0.88)}));
        break;
    case QuantDashboardGlyph::tree:
        box(0.38, 0.12, 0.24, 0.2, 0.03);
        box(0.12, 0.68, 0.24, 0.2, 0.03);
        box(0.64, 0.68, 0.24, 0.2, 0.03);
        poly({at(0.5, 0.32), at(0.5, 0.5), at(0.24, 0.5), at(0.24, 0.68)});
        poly({at(0.5, 0.5), at(0.76, 0.5), at(0.76, 0.68)});
        break;
    case QuantDashboardGlyph::code:
        poly({at(0.36, 0.26), at(0.12, 0.5), at(0.36, 0.74)});
        poly({at(0.64, 0.26), at(0.88, 0.5), at(0.64, 0.74)});
        line(0.56, 0.18, 0.44, 0.82);
        break;
    case QuantDashboardGlyph::tune:
        line(0.14, 0.28, 0.86, 0.28);
        line(0.14, 0.72, 0.86, 0.72);
        painter.setBrush(color);
        circle(0.62, 0.28, 0.08);
        circle(0.36, 0.72, 0.08);
        break;
    case QuantDashboardGlyph::check:
        poly({at(0.2, 0.52), at(0.42, 0.72), at(0.82, 0.3)});
        break;
    }
}

} // namespace

QuantDashboardGlyph sectionGlyph(QuantSectionIcon icon)
{
    switch (icon) {
    case QuantSectionIcon::storefront:
        return QuantDashboardGlyph::storefront;
    case QuantSectionIcon::settings:
        return QuantDashboardGlyph::settings;
    case QuantSectionIcon::dashboardCustomize:
        return QuantDashboardGlyph::dashboardCustomize;
    case QuantSectionIcon::playCircle:
        return QuantDashboardGlyph::playCircle;
    case QuantSectionIcon::monitorHeart:
        return QuantDashboardGlyph::monitorHeart;
    case QuantSectionIcon::storage:
        return QuantDashboardGlyph::storage;
    }
    return QuantDashboardGlyph::settings;
}

QIcon quantDashboardIcon(QuantDashboardGlyph glyph, const QColor &color, int size)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintDashboardGlyph(painter, size, glyph, color);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tavrin
