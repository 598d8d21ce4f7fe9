/*
 * Redraws a kept pixmap only when its pixel size, ratio or look changes, and otherwise just copies
 * it.
 */
#include "app/widgets/paint_cache/cached_picture.h"

#include <QPainter>

namespace tavrin {

void CachedPicture::paint(QPainter &painter, QSize size, qreal ratio, size_t look,
                          const std::function<void(QPainter &)> &draw)
{
    // In device pixels: 100 by 40 at ratio 1.5 is 150 by 60.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    if (picture_.isNull() || picture_.size() != pixels || picture_.devicePixelRatio() != ratio || look_ != look) {
        picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
        // A new pixmap's pixels are undefined until filled.
        picture_.fill(Qt::transparent);
        look_ = look;
        QPainter onPicture(&picture_);
        onPicture.setRenderHint(QPainter::Antialiasing);
        draw(onPicture);
    }
    painter.drawPixmap(QPointF(0, 0), picture_);
}

} // namespace tavrin
