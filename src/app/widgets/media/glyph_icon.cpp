/*
 * Shows one catalogue icon scaled to a fixed square, repainting when the glyph or colour is
 * replaced.
 */
#include "app/widgets/media/glyph_icon.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

namespace tavrin {

// color_ stays an invalid QColor until setGlyph() supplies one.
GlyphIcon::GlyphIcon(Icon glyph, int side, QWidget *parent) : QWidget(parent), glyph_(glyph)
{
    setFixedSize(side, side);
}

void GlyphIcon::setGlyph(Icon glyph, const QColor &color)
{
    glyph_ = glyph;
    color_ = color;
    update();
}

void GlyphIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoxIcon(painter, QRectF(rect()), glyph_, color_);
}

} // namespace tavrin
