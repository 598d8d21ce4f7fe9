#include "app/modules/kyc/views/kyc_status_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

KycStatusIcon::KycStatusIcon(KycStatusConfig::Icon icon, QColor color, std::optional<QColor> badge, int side,
                             QWidget *parent)
    : QWidget(parent), icon_(icon), color_(color), badge_(badge)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KycStatusIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const qreal side = box.width();
    QRectF mark = box.adjusted(side * 0.14, side * 0.14, -side * 0.14, -side * 0.14);
    if (badge_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*badge_);
        painter.drawEllipse(box);
        mark = box.adjusted(side * 0.26, side * 0.26, -side * 0.26, -side * 0.26);
    }
    QPen pen(color_, std::max<qreal>(1.5, side / 9));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (icon_) {
    case KycStatusConfig::Icon::check: {
        QPainterPath path;
        path.moveTo(mark.left(), mark.center().y());
        path.lineTo(mark.left() + mark.width() * 0.38, mark.bottom() - mark.height() * 0.12);
        path.lineTo(mark.right(), mark.top() + mark.height() * 0.14);
        painter.drawPath(path);
        break;
    }
    case KycStatusConfig::Icon::close:
        painter.drawLine(mark.topLeft(), mark.bottomRight());
        painter.drawLine(mark.topRight(), mark.bottomLeft());
        break;
    case KycStatusConfig::Icon::refresh: {
        painter.drawArc(mark, 60 * 16, 300 * 16);
        const QPointF tip(mark.center().x() + mark.width() / 4, mark.top() + mark.height() * 0.07);
        painter.drawLine(tip, tip + QPointF(-mark.width() * 0.22, -mark.height() * 0.05));
        painter.drawLine(tip, tip + QPointF(-mark.width() * 0.02, mark.height() * 0.2));
        break;
    }
    case KycStatusConfig::Icon::none:
        break;
    }
}

} // namespace tavrin
