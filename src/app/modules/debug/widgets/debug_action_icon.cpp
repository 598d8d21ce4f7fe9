/*
 * Draws small outline icons in code and returns them as a QIcon. The public function prepares a
 * transparent pixmap and the pen, then a switch picks the helper that adds the strokes. The
 * helpers set no pen or brush, so colour and line width are decided in one place.
 */
#include "app/modules/debug/widgets/debug_action_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

namespace {

// The helpers' coordinates are written for this side; a new value would crop the shapes or leave a
// margin, not scale them.
constexpr int kSize = 20;

void drawRefresh(QPainter &p)
{
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This one
    // runs from 60 to 350 degrees and leaves a gap at the right, with the arrow head at its upper
    // end.
    p.drawArc(QRectF(4, 4, 12, 12), 60 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(13.5, 2.5);
    head.lineTo(17, 5.5);
    head.lineTo(12.5, 7);
    p.drawPath(head);
}

void drawNetworkCheck(QPainter &p)
{
    p.drawArc(QRectF(2, 5, 16, 16), 45 * 16, 90 * 16);
    p.drawArc(QRectF(5, 8, 10, 10), 45 * 16, 90 * 16);
    p.drawPoint(QPointF(10, 15.5));
    QPainterPath check;
    check.moveTo(12, 15);
    check.lineTo(14, 17);
    check.lineTo(18, 12.5);
    p.drawPath(check);
}

void drawLinkOff(QPainter &p)
{
    p.drawRoundedRect(QRectF(2, 7, 7, 6), 3, 3);
    p.drawRoundedRect(QRectF(11, 7, 7, 6), 3, 3);
    p.drawLine(QPointF(3, 3), QPointF(17, 17));
}

void drawHeart(QPainter &p)
{
    QPainterPath heart;
    heart.moveTo(10, 17);
    heart.cubicTo(2, 11, 2, 4.5, 6.5, 4.5);
    heart.cubicTo(8.5, 4.5, 10, 6.5, 10, 6.5);
    heart.cubicTo(10, 6.5, 11.5, 4.5, 13.5, 4.5);
    heart.cubicTo(18, 4.5, 18, 11, 10, 17);
    p.drawPath(heart);
}

void drawClock(QPainter &p)
{
    p.drawEllipse(QRectF(3, 3, 14, 14));
    p.drawLine(QPointF(10, 10), QPointF(10, 6));
    p.drawLine(QPointF(10, 10), QPointF(13, 12));
}

} // namespace

QIcon debugActionIcon(DebugActionIcon kind, const QColor &color, qreal devicePixelRatio)
{
    // At a ratio of 1.5 the pixmap has 30 pixels a side, yet the painter still works in 20 units.
    // The ratio must be set before the painter opens.
    QPixmap pixmap(QSize(kSize, kSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case DebugActionIcon::refresh:
        drawRefresh(painter);
        break;
    case DebugActionIcon::networkCheck:
        drawNetworkCheck(painter);
        break;
    case DebugActionIcon::linkOff:
        drawLinkOff(painter);
        break;
    case DebugActionIcon::heart:
        drawHeart(painter);
        break;
    case DebugActionIcon::clock:
        drawClock(painter);
        break;
    }
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
