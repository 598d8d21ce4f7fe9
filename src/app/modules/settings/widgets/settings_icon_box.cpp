/*
 * Paints an icon, tinted in one colour, in the middle of a rounded square, using the colours and
 * sizes last set by its owner.
 */
#include "app/modules/settings/widgets/settings_icon_box.h"

#include "app/widgets/desktop_kit/tinted_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// The corners of a box of that side.
double cornerFor(int side) { return side * 0.3; }

} // namespace

SettingsIconBox::SettingsIconBox(const QIcon &icon, int side, int iconSide, QWidget *parent)
    : QWidget(parent), icon_(icon), iconSide_(iconSide), radius_(cornerFor(side))
{
    setFixedSize(side, side);
    // Presses pass through to the widget below, so an icon inside a button does not block the tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SettingsIconBox::setColors(const QColor &icon, const QColor &fill)
{
    iconColor_ = icon;
    fillColor_ = fill;
    update();
}

void SettingsIconBox::setSizes(int side, int iconSide, double radius)
{
    setFixedSize(side, side);
    iconSide_ = iconSide;
    radius_ = radius;
    // A change of only the icon's side or the radius leaves the widget's size as it was, so the
    // repaint is asked for here.
    update();
}

void SettingsIconBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (fillColor_.alpha() > 0) {
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), radius_, radius_);
        painter.fillPath(box, fillColor_);
    }
    if (icon_.isNull() || iconSide_ <= 0)
        return;
    // A 26 icon in a 52 box starts at 13. With an odd difference the division rounds down and the
    // spare pixel falls on the right and bottom.
    const QRect iconBox((width() - iconSide_) / 2, (height() - iconSide_) / 2, iconSide_, iconSide_);
    painter.drawPixmap(iconBox, tintedIcon(icon_, iconBox.size(), iconColor_, devicePixelRatioF()));
}

} // namespace tavrin
