#include "app/modules/home/views/full_desktop_market_dashboard/screener/refresh_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

QIcon marketRefreshIcon(const QColor &color)
{
    QPixmap pixmap(28, 28);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Three quarters of a circle, then the arrow head at its open end.
    const QRectF circle(2.5, 2.5, 9, 9);
    painter.drawArc(circle, 90 * 16, 270 * 16);
    QPainterPath head;
    head.moveTo(7, 0.8);
    head.lineTo(9.4, 2.5);
    head.lineTo(7, 4.2);
    painter.drawPath(head);
    return QIcon(pixmap);
}

} // namespace tavrin
