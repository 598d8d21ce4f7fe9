/*
 * Draws the icons from fixed strokes at run time. The role picks a set of lines, arcs and paths,
 * which are stroked on a transparent square by a painter prepared beforehand. The shapes set no
 * colour or width of their own: one shared pen decides both, which keeps the set uniform.
 */
#include "app/modules/home/views/home_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

namespace {

// Side of the square in pixels. The shapes use absolute coordinates between 6 and 42, so the pen's
// half width of 1.75 stays inside; another size would need them redrawn.
constexpr int canvas = 48;

// Relies on the caller's pen and empty brush. A role without a case here leaves the square
// transparent.
void drawRole(QPainter &p, HomeIconRole role)
{
    switch (role) {
    case HomeIconRole::market: {
        QPainterPath line;
        line.moveTo(8, 34);
        line.lineTo(18, 24);
        line.lineTo(26, 30);
        line.lineTo(40, 14);
        p.drawPath(line);
        p.drawLine(QPointF(8, 40), QPointF(40, 40));
        break;
    }
    case HomeIconRole::community:
        p.drawEllipse(QPointF(18, 18), 6, 6);
        p.drawEllipse(QPointF(32, 20), 5, 5);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // a span of 180 * 16 from 0 is the upper half of the ellipse.
        p.drawArc(QRectF(6, 28, 24, 18), 0, 180 * 16);
        p.drawArc(QRectF(24, 29, 18, 14), 0, 180 * 16);
        break;
    case HomeIconRole::trade:
        p.drawLine(QPointF(10, 16), QPointF(38, 16));
        p.drawLine(QPointF(30, 8), QPointF(38, 16));
        p.drawLine(QPointF(38, 32), QPointF(10, 32));
        p.drawLine(QPointF(18, 40), QPointF(10, 32));
        break;
    case HomeIconRole::person:
        p.drawEllipse(QPointF(24, 16), 8, 8);
        // The rectangle reaches y 52, past the canvas, but its upper half ends at the middle, y
        // 40.
        p.drawArc(QRectF(10, 28, 28, 24), 0, 180 * 16);
        break;
    case HomeIconRole::pilots: {
        QPainterPath plane;
        plane.moveTo(6, 26);
        plane.lineTo(42, 10);
        plane.lineTo(30, 40);
        plane.lineTo(24, 28);
        plane.closeSubpath();
        p.drawPath(plane);
        break;
    }
    case HomeIconRole::chat: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(8, 10, 32, 22), 6, 6);
        // Starts a second, open subpath on the bubble's bottom edge, y 10 + 22 = 32.
        bubble.moveTo(16, 32);
        bubble.lineTo(14, 40);
        bubble.lineTo(24, 32);
        p.drawPath(bubble);
        break;
    }
    case HomeIconRole::notices: {
        QPainterPath bell;
        bell.moveTo(12, 34);
        bell.cubicTo(16, 30, 14, 12, 24, 12);
        bell.cubicTo(34, 12, 32, 30, 36, 34);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawLine(QPointF(21, 40), QPointF(27, 40));
        break;
    }
    case HomeIconRole::support:
        p.drawArc(QRectF(10, 10, 28, 28), 0, 180 * 16);
        p.drawRoundedRect(QRectF(8, 24, 7, 12), 2, 2);
        p.drawRoundedRect(QRectF(33, 24, 7, 12), 2, 2);
        p.drawLine(QPointF(36, 36), QPointF(28, 42));
        break;
    case HomeIconRole::signOut:
        p.drawLine(QPointF(20, 10), QPointF(10, 10));
        p.drawLine(QPointF(10, 10), QPointF(10, 38));
        p.drawLine(QPointF(10, 38), QPointF(20, 38));
        p.drawLine(QPointF(20, 24), QPointF(40, 24));
        p.drawLine(QPointF(32, 16), QPointF(40, 24));
        p.drawLine(QPointF(32, 32), QPointF(40, 24));
        break;
    }
}

} // namespace

QIcon homeIcon(HomeIconRole role)
{
    QPixmap pixmap(canvas, canvas);
    // A new pixmap has undefined content, so it is cleared before the painter opens on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    drawRole(painter, role);
    return QIcon(pixmap);
}

} // namespace tavrin
