/*
 * Draws a glyph through the box icon painter; callers place it by translating the painter first.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

namespace tavrin {

void paintVisualGlyph(QPainter &painter, Icon glyph, const QColor &color, qreal side)
{
    paintBoxIcon(painter, QRectF(0, 0, side, side), glyph, color);
}

} // namespace tavrin
