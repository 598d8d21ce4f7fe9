#include "app/modules/account/login/views/login_glyph.h"

#include "app/widgets/icons/icon_catalogue.h"

#include <QPainter>

namespace tavrin {

LoginGlyph::LoginGlyph(Icon icon, int size, QWidget *parent) : QWidget(parent), icon_(icon)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LoginGlyph::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void LoginGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The sign-in page draws its symbols a little bolder than the catalogue's line.
    paintIcon(painter, QRectF(rect()), icon_, color_, 2);
}

} // namespace tavrin
