/*
 * Paints an image centred over a shape and clipped to it; a null image paints nothing.
 */
#include "app/widgets/network_image/cover_image.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

void paintCoverImage(QPainter &painter, const QPainterPath &shape, const QImage &image)
{
    if (image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Intersecting keeps the caller's own clip in force.
    painter.setClipPath(shape, Qt::IntersectClip);
    const QRectF bounds = shape.boundingRect();
    // A 200 by 100 image over a 50 by 50 shape becomes 100 by 50.
    QRectF target(QPointF(), QSizeF(image.size()).scaled(bounds.size(), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(bounds.center());
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace tavrin
