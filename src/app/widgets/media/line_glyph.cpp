/*
 * Draws a glyph by using its enum value as an index into a table of catalogue icons, either with
 * the caller's painter or onto a transparent pixmap that becomes a QIcon.
 */
#include "app/widgets/media/line_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kLineGlyphIcons{
    Icon::lineClose, Icon::back, Icon::linePlay, Icon::pause,
    Icon::brokenImage, Icon::globe, Icon::brokenLink, Icon::lineError,
};
// Fails the build when a glyph lacks an icon, provided error stays the last value; the order
// itself is not checked.
static_assert(kLineGlyphIcons.size() == std::size_t(LineGlyph::error) + 1, "an icon for each glyph");

} // namespace

void paintLineGlyph(QPainter &painter, const QRectF &box, LineGlyph glyph, const QColor &color)
{
    paintBoxIcon(painter, box, kLineGlyphIcons[std::size_t(glyph)], color);
}

QIcon lineGlyphIcon(LineGlyph glyph, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintLineGlyph(painter, QRectF(0, 0, side, side), glyph, Qt::black);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
