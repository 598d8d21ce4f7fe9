/*
 * Paints a box from a cached pixmap, calling draw only when the cache has no picture for the same
 * key, size, ratio and background.
 */
#include "app/quant/presentation/workbench/quant_shared_look.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace tavrin {

void paintSharedLook(QPainter &painter, const QRect &box, const QString &key, const QColor &background, qreal ratio,
                     const std::function<void(QPainter &, const QRect &)> &draw)
{
    if (box.isEmpty())
        return;
    // Key "a" in a 120 by 32 box at ratio 2 on opaque white gives "a|120x32@2#ffffffff".
    const QString cached = key + u'|' + QString::number(box.width()) + u'x' + QString::number(box.height()) + u'@'
                           + QString::number(ratio) + u'#' + QString::number(background.rgba(), 16);
    QPixmap picture;
    if (!QPixmapCache::find(cached, &picture)) {
        // The pixmap is made in device pixels, 240 by 64 for that box, while draw still works in
        // the box's own units from (0, 0).
        picture = QPixmap(box.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(background);
        QPainter into(&picture);
        draw(into, QRect(QPoint(0, 0), box.size()));
        // Painting must have ended before the picture is shared with the cache and drawn.
        into.end();
        QPixmapCache::insert(cached, picture);
    }
    painter.drawPixmap(box.topLeft(), picture);
}

} // namespace tavrin
