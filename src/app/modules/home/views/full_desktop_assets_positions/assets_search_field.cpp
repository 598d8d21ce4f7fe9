/*
 * Paints a line edit whose background, text and leading icon all come from one widget. iconPlace()
 * supplies the geometry both to placeText(), which reserves the left text margin, and to
 * paintEvent(), which draws the icon there, so the two agree. The opaque attribute is set again
 * after polishing and style changes, because the field itself fills every exposed pixel.
 */
#include "app/modules/home/views/full_desktop_assets_positions/assets_search_field.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace tavrin {

AssetsSearchField::AssetsSearchField(QWidget *parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    placeText();
}

void AssetsSearchField::setIcon(const QIcon &icon)
{
    icon_ = icon;
    update();
}

void AssetsSearchField::setGround(const QColor &ground)
{
    ground_ = ground;
    update();
}

AssetsSearchField::IconPlace AssetsSearchField::iconPlace() const
{
    // The metrics a line edit places its side buttons by.
    const int iconSize = style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, this);
    // With a margin of 4 and an icon of 16, the button is 22 wide and 18 high, and placeText()
    // reserves 26 pixels on the left.
    const int margin = style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, this);
    return {margin, iconSize, iconSize + 6, iconSize + 2};
}

void AssetsSearchField::placeText()
{
    const IconPlace place = iconPlace();
    setTextMargins(place.margin + place.buttonWidth, 0, 0, 0);
}

void AssetsSearchField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        placeText();
        // A style sheet's polish clears it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

bool AssetsSearchField::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    if (event->type() == QEvent::Polish)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void AssetsSearchField::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before the base class opens its own, since Qt allows
        // only one active painter on a widget.
        QPainter painter(this);
        for (const QRect &part : event->region())
            painter.fillRect(part, ground_);
    }
    QLineEdit::paintEvent(event);
    if (icon_.isNull())
        return;
    const IconPlace place = iconPlace();
    const QRect button(QPoint(place.margin, (height() - place.buttonHeight) / 2),
                       QSize(place.buttonWidth, place.buttonHeight));
    if (!event->region().intersects(button))
        return;
    const QSize size(place.iconSize, place.iconSize);
    QRect at(QPoint(0, 0), size);
    at.moveCenter(button.center());
    QPainter painter(this);
    painter.drawPixmap(at, icon_.pixmap(size, devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
}

} // namespace tavrin
