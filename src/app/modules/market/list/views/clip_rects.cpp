/*
 * Repeats a paint callback for each rectangle of the system clip inside an area, so the callback
 * must bear running several times, or not at all when the two do not meet.
 */
#include "app/modules/market/list/views/clip_rects.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace tavrin {

void paintWithinEachClipRect(QPainter &painter, const QRect &area, const std::function<void()> &paint)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform transform = painter.deviceTransform();
    const bool wholePixels = transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
                             && transform.dy() == std::floor(transform.dy());
    if (!engine || painter.hasClipping() || !wholePixels || engine->systemClip().rectCount() <= 1) {
        paint();
        return;
    }
    // The paint's clip is in device pixels.
    const QPoint offset(int(transform.dx()), int(transform.dy()));
    // With an offset of (10, 20), an area at (0, 0) is matched at (10, 20), and each piece is
    // moved back before it clips the painter.
    const QRegion pieces = engine->systemClip() & area.translated(offset);
    for (const QRect &piece : pieces) {
        painter.save();
        painter.setClipRect(piece.translated(-offset));
        paint();
        painter.restore();
    }
}

} // namespace tavrin
