#include "app/modules/home/widgets/standard_shell/shell_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

namespace {

void drawCandles(QPainter &p)
{
    p.drawLine(QPointF(16, 8), QPointF(16, 40));
    p.drawRect(QRectF(11, 16, 10, 14));
    p.drawLine(QPointF(32, 6), QPointF(32, 36));
    p.drawRect(QRectF(27, 12, 10, 16));
}

void drawExchange(QPainter &p)
{
    p.drawEllipse(QPointF(24, 24), 16, 16);
    p.drawLine(QPointF(16, 20), QPointF(32, 20));
    p.drawLine(QPointF(28, 16), QPointF(32, 20));
    p.drawLine(QPointF(32, 28), QPointF(16, 28));
    p.drawLine(QPointF(20, 32), QPointF(16, 28));
}

void drawBars(QPainter &p)
{
    p.drawLine(QPointF(12, 38), QPointF(12, 26));
    p.drawLine(QPointF(20, 38), QPointF(20, 18));
    p.drawLine(QPointF(28, 38), QPointF(28, 22));
    p.drawLine(QPointF(36, 38), QPointF(36, 10));
}

void drawCoin(QPainter &p)
{
    QPainterPath hex;
    hex.moveTo(24, 6);
    hex.lineTo(40, 15);
    hex.lineTo(40, 33);
    hex.lineTo(24, 42);
    hex.lineTo(8, 33);
    hex.lineTo(8, 15);
    hex.closeSubpath();
    p.drawPath(hex);
    p.drawLine(QPointF(20, 16), QPointF(20, 32));
    p.drawArc(QRectF(16, 16, 14, 8), -90 * 16, 180 * 16);
    p.drawArc(QRectF(16, 24, 16, 8), -90 * 16, 180 * 16);
}

void drawSpot(QPainter &p)
{
    p.drawEllipse(QPointF(24, 24), 15, 15);
    p.drawEllipse(QPointF(24, 24), 5, 5);
}

void drawSearch(QPainter &p)
{
    p.drawEllipse(QPointF(21, 21), 12, 12);
    p.drawLine(QPointF(30, 30), QPointF(40, 40));
}

void drawStar(QPainter &p)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 7.5 : 17;
        const double angle = (-90 + i * 36) * M_PI / 180;
        const QPointF point(24 + radius * std::cos(angle), 25 + radius * std::sin(angle));
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    p.drawPath(star);
}

void drawArrowOut(QPainter &p)
{
    p.drawLine(QPointF(20, 28), QPointF(38, 10));
    p.drawLine(QPointF(26, 10), QPointF(38, 10));
    p.drawLine(QPointF(38, 10), QPointF(38, 22));
    p.drawPolyline(QPolygonF({QPointF(30, 28), QPointF(30, 38), QPointF(10, 38), QPointF(10, 18), QPointF(20, 18)}));
}

void drawOverview(QPainter &p)
{
    p.drawRoundedRect(QRectF(8, 8, 13, 13), 3, 3);
    p.drawRoundedRect(QRectF(27, 8, 13, 13), 3, 3);
    p.drawRoundedRect(QRectF(8, 27, 13, 13), 3, 3);
    p.drawRoundedRect(QRectF(27, 27, 13, 13), 3, 3);
}

void drawPerson(QPainter &p, QPointF head, double scale)
{
    p.drawEllipse(head, 6 * scale, 6 * scale);
    p.drawArc(QRectF(head.x() - 11 * scale, head.y() + 10 * scale, 22 * scale, 18 * scale), 0, 180 * 16);
}

void drawAddPeople(QPainter &p)
{
    drawPerson(p, QPointF(20, 16), 1);
    p.drawLine(QPointF(38, 18), QPointF(38, 30));
    p.drawLine(QPointF(32, 24), QPointF(44, 24));
}

void drawContacts(QPainter &p)
{
    p.drawRoundedRect(QRectF(10, 6, 28, 36), 4, 4);
    drawPerson(p, QPointF(24, 18), 0.7);
}

void drawDragHandle(QPainter &p)
{
    for (const double y : {16.0, 24.0, 32.0})
        p.drawLine(QPointF(12, y), QPointF(36, y));
}

void drawArrange(QPainter &p)
{
    p.drawLine(QPointF(16, 8), QPointF(16, 40));
    p.drawLine(QPointF(10, 14), QPointF(16, 8));
    p.drawLine(QPointF(22, 14), QPointF(16, 8));
    p.drawLine(QPointF(32, 8), QPointF(32, 40));
    p.drawLine(QPointF(26, 34), QPointF(32, 40));
    p.drawLine(QPointF(38, 34), QPointF(32, 40));
}

void drawPilot(QPainter &p)
{
    p.drawEllipse(QPointF(24, 19), 11, 11);
    p.drawPolyline(QPolygonF({QPointF(17, 28), QPointF(14, 42), QPointF(24, 37), QPointF(34, 42), QPointF(31, 28)}));
}

void drawHistory(QPainter &p)
{
    p.drawArc(QRectF(8, 8, 32, 32), 200 * 16, -310 * 16);
    p.drawLine(QPointF(24, 16), QPointF(24, 25));
    p.drawLine(QPointF(24, 25), QPointF(31, 29));
    p.drawLine(QPointF(6, 18), QPointF(10, 24));
}

void drawRole(QPainter &p, ShellIconRole role)
{
    switch (role) {
    case ShellIconRole::stock:
        return drawCandles(p);
    case ShellIconRole::forex:
        return drawExchange(p);
    case ShellIconRole::indices:
        return drawBars(p);
    case ShellIconRole::crypto:
        return drawCoin(p);
    case ShellIconRole::spot:
        return drawSpot(p);
    case ShellIconRole::search:
        return drawSearch(p);
    case ShellIconRole::star:
        return drawStar(p);
    case ShellIconRole::arrowOut:
        return drawArrowOut(p);
    case ShellIconRole::overview:
        return drawOverview(p);
    case ShellIconRole::addPeople:
        return drawAddPeople(p);
    case ShellIconRole::contacts:
        return drawContacts(p);
    case ShellIconRole::dragHandle:
        return drawDragHandle(p);
    case ShellIconRole::arrange:
        return drawArrange(p);
    case ShellIconRole::pilot:
        return drawPilot(p);
    case ShellIconRole::history:
        return drawHistory(p);
    }
}

} // namespace

QIcon shellIcon(ShellIconRole role)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    drawRole(painter, role);
    return QIcon(pixmap);
}

} // namespace tavrin
