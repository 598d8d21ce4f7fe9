#include "app/modules/market/list/detail/desktop/detail_card_shadow.h"

#include "app/widgets/desktop_kit/box_decoration.h"

#include <QPainter>

namespace tavrin::detail_card_shadow {

namespace {

BoxShadow shadowOf(bool deep, bool dark)
{
    QColor tone(0, 0, 0);
    tone.setAlphaF(deep ? (dark ? 0.42 : 0.13) : (dark ? 0.30 : 0.07));
    return BoxShadow{tone, QPointF(0, deep ? 4 : 2), 8.0};
}

} // namespace

void paint(QPainter &painter, const QRectF &card, double radius, bool deep, bool dark)
{
    painter.save();
    BoxDecoration decoration;
    decoration.radius = radius;
    decoration.shadow = shadowOf(deep, dark);
    decoration.color = Qt::black;
    decoration.paint(painter, card);
    // The card draws its own, possibly see-through, surface here.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(card, radius, radius);
    painter.restore();
}

} // namespace tavrin::detail_card_shadow
