/*
 * Paints a box-row icon through the shared catalogue onto a transparent square pixmap.
 */
#include "app/widgets/glyphs/trade_result_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

namespace tavrin {

QPixmap tradeResultGlyph(Icon glyph, int size, const QColor &color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    // Set before painting so the painter works in logical units: size 24 at ratio 2 fills 48
    // device pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintBoxIcon(painter, QRectF(0, 0, size, size), glyph, color);
    return pixmap;
}

} // namespace tavrin
