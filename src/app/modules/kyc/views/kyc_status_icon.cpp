/*
 * Draws one catalogue icon over a fixed square, passing the icon's own colour twice when no badge
 * colour is set. Mouse events go through to the widget beneath.
 */
#include "app/modules/kyc/views/kyc_status_icon.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

namespace tavrin {

KycStatusIcon::KycStatusIcon(Icon icon, QColor color, std::optional<QColor> badge, int side, QWidget *parent)
    : QWidget(parent), icon_(icon), color_(color), badge_(badge)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KycStatusIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoxIcon(painter, QRectF(rect()), icon_, badge_.value_or(color_), color_);
}

} // namespace tavrin
