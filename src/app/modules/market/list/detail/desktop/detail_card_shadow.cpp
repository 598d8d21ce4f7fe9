#include "app/modules/market/list/detail/desktop/detail_card_shadow.h"

#include "app/widgets/desktop_kit/box_decoration.h"

#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

BoxShadow shadowOf(bool deep, bool dark)
{
    QColor tone(0, 0, 0);
    tone.setAlphaF(deep ? (dark ? 0.42 : 0.13) : (dark ? 0.30 : 0.07));
    return BoxShadow{tone, QPointF(0, deep ? 4 : 2), 8.0};
}

} // namespace

void DetailCardShadow::paint(QPainter &painter, const QRectF &card, double radius, bool deep, bool dark,
                             double pixelRatio)
{
    const QMarginsF room = DetailCardShadow::room();
    const QRectF whole = card.marginsAdded(room);
    const Key key{QSize(int(std::ceil(whole.width())), int(std::ceil(whole.height()))), deep, dark, pixelRatio};
    if (!(key == key_) || pixmap_.isNull()) {
        key_ = key;
        pixmap_ = QPixmap(QSizeF(key.size * pixelRatio).toSize());
        pixmap_.setDevicePixelRatio(pixelRatio);
        pixmap_.fill(Qt::transparent);
        QPainter shadow(&pixmap_);
        shadow.setRenderHint(QPainter::Antialiasing);
        BoxDecoration decoration;
        decoration.radius = radius;
        decoration.shadow = shadowOf(deep, dark);
        const QRectF local(room.left(), room.top(), card.width(), card.height());
        decoration.color = Qt::black;
        decoration.paint(shadow, local);
        // The card draws its own, possibly see-through, surface here.
        shadow.setCompositionMode(QPainter::CompositionMode_Clear);
        shadow.setPen(Qt::NoPen);
        shadow.setBrush(Qt::black);
        shadow.drawRoundedRect(local, radius, radius);
    }
    painter.drawPixmap(whole.topLeft(), pixmap_);
}

} // namespace tavrin
