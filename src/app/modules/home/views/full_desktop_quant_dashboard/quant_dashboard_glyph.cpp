#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"

#include "app/quant/presentation/quant_glyph_strokes.h"

#include <QHash>
#include <QPainterPath>

namespace tavrin {

namespace {

void paintDashboardGlyph(QPainter &painter, qreal s, QuantDashboardGlyph glyph, const QColor &color)
{
    QuantGlyphStrokes g(painter, s, color);
    switch (glyph) {
    case QuantDashboardGlyph::storefront:
        g.poly({g.at(0.12, 0.4), g.at(0.2, 0.16), g.at(0.8, 0.16), g.at(0.88, 0.4), g.at(0.12, 0.4)});
        g.poly({g.at(0.2, 0.44), g.at(0.2, 0.86), g.at(0.8, 0.86), g.at(0.8, 0.44)});
        g.poly({g.at(0.42, 0.86), g.at(0.42, 0.62), g.at(0.58, 0.62), g.at(0.58, 0.86)});
        break;
    case QuantDashboardGlyph::settings:
        g.circle(0.5, 0.5, 0.14);
        for (int i = 0; i < 8; ++i) {
            painter.save();
            painter.translate(g.at(0.5, 0.5));
            painter.rotate(45.0 * i);
            painter.drawLine(QPointF(0, -0.26 * s), QPointF(0, -0.38 * s));
            painter.restore();
        }
        g.circle(0.5, 0.5, 0.27);
        break;
    case QuantDashboardGlyph::dashboardCustomize:
        g.box(0.14, 0.14, 0.3, 0.3, 0.04);
        g.box(0.56, 0.14, 0.3, 0.3, 0.04);
        g.box(0.14, 0.56, 0.3, 0.3, 0.04);
        g.line(0.71, 0.58, 0.71, 0.86);
        g.line(0.57, 0.72, 0.85, 0.72);
        break;
    case QuantDashboardGlyph::history: {
        // A clock face open on the left, where its arrow turns back.
        QPainterPath arc;
        arc.arcMoveTo(QRectF(g.at(0.14, 0.14), g.at(0.86, 0.86)), 200);
        arc.arcTo(QRectF(g.at(0.14, 0.14), g.at(0.86, 0.86)), 200, -320);
        painter.drawPath(arc);
        g.poly({g.at(0.06, 0.5), g.at(0.17, 0.62), g.at(0.28, 0.5)});
        g.poly({g.at(0.52, 0.3), g.at(0.52, 0.52), g.at(0.66, 0.62)});
        break;
    }
    case QuantDashboardGlyph::playCircle:
        g.circle(0.5, 0.5, 0.38);
        painter.drawPolygon(QPolygonF({g.at(0.42, 0.34), g.at(0.66, 0.5), g.at(0.42, 0.66)}));
        break;
    case QuantDashboardGlyph::monitorHeart:
        g.box(0.1, 0.18, 0.8, 0.64, 0.08);
        g.poly({g.at(0.18, 0.52), g.at(0.36, 0.52), g.at(0.44, 0.36), g.at(0.56, 0.66), g.at(0.64, 0.52),
                g.at(0.82, 0.52)});
        break;
    case QuantDashboardGlyph::storage:
        g.box(0.14, 0.16, 0.72, 0.2, 0.04);
        g.box(0.14, 0.4, 0.72, 0.2, 0.04);
        g.box(0.14, 0.64, 0.72, 0.2, 0.04);
        g.line(0.24, 0.26, 0.3, 0.26);
        g.line(0.24, 0.5, 0.3, 0.5);
        g.line(0.24, 0.74, 0.3, 0.74);
        break;
    case QuantDashboardGlyph::chart:
    case QuantDashboardGlyph::showChart:
        g.poly({g.at(0.12, 0.12), g.at(0.12, 0.88), g.at(0.88, 0.88)});
        g.poly({g.at(0.22, 0.7), g.at(0.42, 0.48), g.at(0.58, 0.6), g.at(0.84, 0.3)});
        break;
    case QuantDashboardGlyph::plus:
        g.line(0.5, 0.18, 0.5, 0.82);
        g.line(0.18, 0.5, 0.82, 0.5);
        break;
    case QuantDashboardGlyph::upload:
        g.line(0.5, 0.7, 0.5, 0.18);
        g.poly({g.at(0.3, 0.36), g.at(0.5, 0.16), g.at(0.7, 0.36)});
        g.line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDashboardGlyph::download:
        g.line(0.5, 0.16, 0.5, 0.66);
        g.poly({g.at(0.3, 0.48), g.at(0.5, 0.68), g.at(0.7, 0.48)});
        g.line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDashboardGlyph::cloudUpload: {
        QPainterPath cloud(g.at(0.28, 0.74));
        cloud.cubicTo(g.at(0.04, 0.74), g.at(0.06, 0.42), g.at(0.28, 0.44));
        cloud.cubicTo(g.at(0.32, 0.18), g.at(0.68, 0.18), g.at(0.72, 0.42));
        cloud.cubicTo(g.at(0.96, 0.42), g.at(0.96, 0.74), g.at(0.72, 0.74));
        painter.drawPath(cloud);
        g.line(0.5, 0.8, 0.5, 0.5);
        g.poly({g.at(0.4, 0.6), g.at(0.5, 0.5), g.at(0.6, 0.6)});
        break;
    }
    case QuantDashboardGlyph::more:
        painter.setBrush(color);
        for (qreal y : {0.24, 0.5, 0.76})
            g.circle(0.5, y, 0.06);
        break;
    case QuantDashboardGlyph::play:
        painter.drawPolygon(QPolygonF({g.at(0.3, 0.2), g.at(0.78, 0.5), g.at(0.3, 0.8)}));
        break;
    case QuantDashboardGlyph::edit:
    case QuantDashboardGlyph::rename:
        painter.drawPolygon(QPolygonF({g.at(0.2, 0.8), g.at(0.24, 0.62), g.at(0.66, 0.2), g.at(0.8, 0.34),
                                       g.at(0.38, 0.76)}));
        if (glyph == QuantDashboardGlyph::rename)
            g.line(0.5, 0.86, 0.86, 0.86);
        break;
    case QuantDashboardGlyph::remove:
        g.line(0.2, 0.26, 0.8, 0.26);
        g.poly({g.at(0.4, 0.26), g.at(0.42, 0.14), g.at(0.58, 0.14), g.at(0.6, 0.26)});
        painter.drawPolygon(QPolygonF({g.at(0.28, 0.26), g.at(0.72, 0.26), g.at(0.68, 0.88), g.at(0.32, 0.88)}));
        break;
    case QuantDashboardGlyph::tree:
        g.box(0.38, 0.12, 0.24, 0.2, 0.03);
        g.box(0.12, 0.68, 0.24, 0.2, 0.03);
        g.box(0.64, 0.68, 0.24, 0.2, 0.03);
        g.poly({g.at(0.5, 0.32), g.at(0.5, 0.5), g.at(0.24, 0.5), g.at(0.24, 0.68)});
        g.poly({g.at(0.5, 0.5), g.at(0.76, 0.5), g.at(0.76, 0.68)});
        break;
    case QuantDashboardGlyph::code:
        g.poly({g.at(0.36, 0.26), g.at(0.12, 0.5), g.at(0.36, 0.74)});
        g.poly({g.at(0.64, 0.26), g.at(0.88, 0.5), g.at(0.64, 0.74)});
        g.line(0.56, 0.18, 0.44, 0.82);
        break;
    case QuantDashboardGlyph::tune:
        g.line(0.14, 0.28, 0.86, 0.28);
        g.line(0.14, 0.72, 0.86, 0.72);
        painter.setBrush(color);
        g.circle(0.62, 0.28, 0.08);
        g.circle(0.36, 0.72, 0.08);
        break;
    case QuantDashboardGlyph::check:
        g.poly({g.at(0.2, 0.52), g.at(0.42, 0.72), g.at(0.82, 0.3)});
        break;
    case QuantDashboardGlyph::stop:
        g.box(0.26, 0.26, 0.48, 0.48, 0.06);
        break;
    case QuantDashboardGlyph::refresh:
        painter.drawArc(QRectF(g.at(0.2, 0.2), g.at(0.8, 0.8)), 60 * 16, 280 * 16);
        g.poly({g.at(0.62, 0.12), g.at(0.8, 0.24), g.at(0.62, 0.36)});
        break;
    case QuantDashboardGlyph::wallet:
        g.box(0.12, 0.24, 0.76, 0.56, 0.08);
        g.box(0.56, 0.42, 0.32, 0.2, 0.04);
        break;
    case QuantDashboardGlyph::bank:
        g.poly({g.at(0.12, 0.38), g.at(0.5, 0.14), g.at(0.88, 0.38), g.at(0.12, 0.38)});
        for (qreal x : {0.26, 0.5, 0.74})
            g.line(x, 0.44, x, 0.74);
        g.line(0.12, 0.84, 0.88, 0.84);
        break;
    case QuantDashboardGlyph::payments:
        g.box(0.1, 0.26, 0.8, 0.5, 0.06);
        g.circle(0.5, 0.51, 0.1);
        g.line(0.2, 0.36, 0.26, 0.36);
        g.line(0.74, 0.66, 0.8, 0.66);
        break;
    case QuantDashboardGlyph::trendingUp:
        g.poly({g.at(0.12, 0.74), g.at(0.38, 0.48), g.at(0.54, 0.62), g.at(0.86, 0.3)});
        g.poly({g.at(0.66, 0.3), g.at(0.86, 0.3), g.at(0.86, 0.5)});
        break;
    case QuantDashboardGlyph::lock:
        g.box(0.24, 0.46, 0.52, 0.4, 0.06);
        painter.drawArc(QRectF(g.at(0.34, 0.16), g.at(0.66, 0.62)), 0, 180 * 16);
        g.line(0.34, 0.39, 0.34, 0.46);
        g.line(0.66, 0.39, 0.66, 0.46);
        break;
    case QuantDashboardGlyph::snowflake:
        for (int i = 0; i < 3; ++i) {
            painter.save();
            painter.translate(g.at(0.5, 0.5));
            painter.rotate(60.0 * i);
            painter.drawLine(QPointF(0, -0.36 * s), QPointF(0, 0.36 * s));
            painter.restore();
        }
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
    // Every section switch builds its panels' buttons again, each asking for
    // the same few glyphs in the palette's colours: each is painted once.
    // Icons live on the UI thread only; the palettes give a few dozen
    // colours, and the bound keeps a stray one from growing the table.
    static QHash<quint64, QIcon> painted;
    const quint64 key = quint64(color.rgba()) | quint64(quint16(size)) << 32 | quint64(quint8(glyph)) << 48;
    if (const auto found = painted.constFind(key); found != painted.cend())
        return *found;
    if (painted.size() >= 1024)
        painted.clear();
    return painted.insert(key, quantGlyphIcon(size, [&](QPainter &painter, qreal side) {
                              paintDashboardGlyph(painter, side, glyph, color);
                          })).value();
}

} // namespace tavrin
