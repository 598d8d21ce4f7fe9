#include "app/widgets/glyphs/trade_result_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// Every glyph is drawn on a 24 x 24 grid.
void drawGlyph(QPainter &p, TradeResultGlyph glyph)
{
    switch (glyph) {
    case TradeResultGlyph::check:
        p.drawPolyline(QPolygonF({{5, 12.5}, {10, 17.5}, {19, 7}}));
        break;
    case TradeResultGlyph::cross:
    case TradeResultGlyph::close:
        p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case TradeResultGlyph::errorOutline:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7), QPointF(12, 13));
        p.drawPoint(QPointF(12, 16.5));
        break;
    case TradeResultGlyph::clock:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({{12, 7}, {12, 12}, {15.5, 14}}));
        break;
    case TradeResultGlyph::business:
        p.drawRect(QRectF(4, 8, 8, 12));
        p.drawRect(QRectF(12, 4, 8, 16));
        p.drawLine(QPointF(15, 8), QPointF(17, 8));
        p.drawLine(QPointF(15, 12), QPointF(17, 12));
        p.drawLine(QPointF(7, 12), QPointF(9, 12));
        break;
    case TradeResultGlyph::save:
        p.drawLine(QPointF(12, 4), QPointF(12, 15));
        p.drawPolyline(QPolygonF({{7.5, 10.5}, {12, 15}, {16.5, 10.5}}));
        p.drawPolyline(QPolygonF({{5, 16}, {5, 20}, {19, 20}, {19, 16}}));
        break;
    case TradeResultGlyph::share:
        p.drawEllipse(QPointF(17, 6), 2.5, 2.5);
        p.drawEllipse(QPointF(7, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(17, 18), 2.5, 2.5);
        p.drawLine(QPointF(9.2, 10.8), QPointF(14.8, 7.2));
        p.drawLine(QPointF(9.2, 13.2), QPointF(14.8, 16.8));
        break;
    }
}

} // namespace

QPixmap tradeResultGlyph(TradeResultGlyph glyph, int size, const QColor &color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    drawGlyph(p, glyph);
    return pixmap;
}

} // namespace tavrin
