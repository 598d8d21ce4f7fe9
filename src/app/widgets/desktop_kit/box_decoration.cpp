/*
 * Draws a box in two steps: first its blurred shadow, then fill and border as one rounded
 * rectangle on top.
 */
#include "app/widgets/desktop_kit/box_decoration.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cmath>

namespace tavrin {

void BoxDecoration::paint(QPainter &painter, const QRectF &box) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The blur as a stack of ever larger, fainter rounded boxes: close
    // enough to a Gaussian at these sizes and far cheaper.
    if (shadow.color.alpha() > 0 && shadow.blurRadius > 0) {
        // One layer for every two pixels of blur, at least one: a blur of 16 gives 8 layers with
        // spreads from 8 down to 1, each at 2/9 of the shadow's alpha.
        const int layers = std::max(1, int(std::lround(shadow.blurRadius / 2)));
        const QRectF cast = box.translated(shadow.offset);
        for (int layer = layers; layer >= 1; --layer) {
            const double spread = shadow.blurRadius * layer / (2.0 * layers);
            QColor tone = shadow.color;
            tone.setAlphaF(shadow.color.alphaF() * 2.0 / (layers + 1));
            painter.setBrush(tone);
            const QRectF grown = cast.adjusted(-spread, -spread, spread, spread);
            painter.drawRoundedRect(grown, radius + spread, radius + spread);
        }
    }
    painter.setBrush(color);
    const double inset = borderWidth / 2;
    // A pen is centred on its path, so moving in by half the border width keeps the whole stroke
    // inside the box.
    const QRectF body = box.adjusted(inset, inset, -inset, -inset);
    if (borderWidth > 0)
        painter.setPen(QPen(borderColor, borderWidth));
    painter.drawRoundedRect(body, std::max(0.0, radius - inset), std::max(0.0, radius - inset));
    painter.restore();
}

} // namespace tavrin
