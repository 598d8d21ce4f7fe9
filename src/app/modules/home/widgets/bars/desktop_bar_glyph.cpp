#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kDesktopBarIcons{
    Icon::barBank, Icon::barWallet, Icon::gear, Icon::barChevronDown, Icon::arrowUpRight, Icon::arrowDownLeft,
};
static_assert(kDesktopBarIcons.size() == std::size_t(DesktopBarGlyph::arrowDownLeft) + 1, "an icon for each glyph");

} // namespace

// The glyphs are square: a box's width is their side.
void paintDesktopBarGlyph(QPainter &painter, const QRectF &box, DesktopBarGlyph glyph, const QColor &color)
{
    paintBoxIcon(painter, QRectF(box.x(), box.y(), box.width(), box.width()), kDesktopBarIcons[std::size_t(glyph)],
                 color);
}

} // namespace tavrin
