#include "app/modules/account/login/views/login_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

LoginGlyph::LoginGlyph(Shape shape, int size, QWidget *parent) : QWidget(parent), shape_(shape)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LoginGlyph::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void LoginGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 24-unit grid.
    const double unit = width() / 24.0;
    painter.scale(unit, unit);
    QPen pen(color_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (shape_) {
    case Shape::dashboard:
        painter.drawRoundedRect(QRectF(3, 3, 8, 10), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(13, 3, 8, 6), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(3, 15, 8, 6), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(13, 11, 8, 10), 1.5, 1.5);
        break;
    case Shape::bolt: {
        QPainterPath bolt;
        bolt.moveTo(13, 2);
        bolt.lineTo(4, 14);
        bolt.lineTo(11, 14);
        bolt.lineTo(10, 22);
        bolt.lineTo(20, 10);
        bolt.lineTo(13, 10);
        bolt.closeSubpath();
        painter.drawPath(bolt);
        break;
    }
    case Shape::lock:
    case Shape::openLock: {
        painter.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        QPainterPath shackle;
        shackle.moveTo(8, 11);
        shackle.lineTo(8, 7.5);
        shackle.arcTo(QRectF(8, 3, 8, 9), 180, -180);
        shackle.lineTo(16, shape_ == Shape::lock ? 11 : 8);
        painter.drawPath(shackle);
        break;
    }
    case Shape::phone:
        painter.drawRoundedRect(QRectF(7, 2, 10, 20), 2, 2);
        painter.drawLine(QPointF(11, 18.5), QPointF(13, 18.5));
        break;
    case Shape::mail:
        painter.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        painter.drawPolyline(QPolygonF({QPointF(3.5, 6), QPointF(12, 13), QPointF(20.5, 6)}));
        break;
    case Shape::forward:
        painter.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
        break;
    }
}

} // namespace tavrin
