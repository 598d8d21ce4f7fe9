/*
 * Paints one icon over a fixed square, and looks its colour up in each paint, so no stored colour
 * can go stale when the palette changes.
 */
#include "app/modules/home/widgets/workspace/dock_glyph_icon.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

namespace tavrin {

DockGlyphIcon::DockGlyphIcon(Icon glyph, int side, QWidget *parent) : QWidget(parent), glyph_(glyph)
{
    setFixedSize(side, side);
}

void DockGlyphIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoxIcon(painter, QRectF(rect()), glyph_, FullDesktopPalette::muted(this));
}

} // namespace tavrin
