#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

namespace tavrin {

// The glyphs are square: a box's width is their side.
void paintDesktopBarGlyph(QPainter &painter, const QRectF &box, Icon glyph, const QColor &color)
{
    paintBoxIcon(painter, QRectF(box.x(), box.y(), box.width(), box.width()), glyph,
                 color);
}

} // namespace tavrin
