/*
 * Paints a tinted tile with a centred clock through a cached picture. The constructor fixes the
 * size from the look, and paintEvent() reads the primary colour afresh each time, so changeEvent()
 * only has to ask for a repaint.
 */
#include "app/widgets/alerts/clock_badge.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

namespace {

constexpr double kTileOpacity = 0.12;

} // namespace

ClockBadge::ClockBadge(Look look, QWidget *parent) : QWidget(parent), look_(look)
{
    setFixedSize(look_.side, look_.side);
}

void ClockBadge::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void ClockBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRgb primary = ColorSchemeExtension::primaryColor(this).rgba();
    // The key hashes the colour, radius and icon size that the drawing reads; a further input used
    // in the lambda belongs in it too.
    picture_.paint(painter, size(), devicePixelRatioF(), qHashMulti(0, primary, look_.radius, look_.iconSize),
                   [&](QPainter &picture) {
                       picture.setPen(Qt::NoPen);
                       picture.setBrush(QColor::fromRgba(withOpacity(primary, kTileOpacity)));
                       picture.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);

                       const double size = look_.iconSize;
                       // Centring by half the icon's size: a side of 44 with a 20 icon puts its
                       // corner at 12, 12.
                       const QPointF centre = QRectF(rect()).center();
                       paintBoxIcon(picture, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size),
                                    Icon::alertClock, QColor::fromRgba(primary));
                   });
}

} // namespace tavrin
