/*
 * Recolours an icon by filling its rendered pixmap with one colour through the pixmap's own alpha.
 */
#include "app/widgets/desktop_kit/tinted_icon.h"

#include <QPainter>

namespace tavrin {

QPixmap tintedIcon(const QIcon &icon, QSize size, const QColor &color, qreal devicePixelRatio)
{
    QPixmap shape = icon.pixmap(size, devicePixelRatio);
    if (shape.isNull())
        return shape;
    QPainter painter(&shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The painter counts in logical pixels: a 32-pixel pixmap at ratio 2 is filled as 16 by 16.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(shape.size()) / shape.devicePixelRatio()), color);
    return shape;
}

} // namespace tavrin
