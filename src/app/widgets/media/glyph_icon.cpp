#include "app/widgets/media/glyph_icon.h"

#include <QPainter>

namespace tavrin {

GlyphIcon::GlyphIcon(LineGlyph glyph, int side, QWidget *parent) : QWidget(parent), glyph_(glyph)
{
    setFixedSize(side, side);
}

void GlyphIcon::setGlyph(LineGlyph glyph, const QColor &color)
{
    glyph_ = glyph;
    color_ = color;
    update();
}

void GlyphIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLineGlyph(painter, QRectF(rect()), glyph_, color_);
}

} // namespace tavrin
