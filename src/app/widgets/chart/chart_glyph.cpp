/*
 * Maps each chart glyph to a catalogue icon and paints it, directly or into a pixmap for a QIcon.
 */
#include "app/widgets/chart/chart_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kChartGlyphIcons{
    Icon::chartChevronDown, Icon::chartCheck, Icon::chartCandlestick, Icon::chartLine, Icon::chartTune,
    Icon::chartGrid,        Icon::barChart,   Icon::chartCross,       Icon::chartPlus, Icon::chartErrorOutline,
};
// Catches a missing entry but not a wrong order. A glyph added after errorOutline must be named
// here instead.
static_assert(kChartGlyphIcons.size() == std::size_t(ChartGlyph::errorOutline) + 1, "an icon for each glyph");

} // namespace

void paintChartGlyph(QPainter &painter, const QRectF &box, ChartGlyph glyph, const QColor &color)
{
    paintBoxIcon(painter, box, kChartGlyphIcons[std::size_t(glyph)], color);
}

QIcon chartGlyphIcon(ChartGlyph glyph, const QColor &color)
{
    QPixmap pixmap(32, 32);
    // A new pixmap's content is undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintChartGlyph(painter, QRectF(0, 0, 32, 32), glyph, color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
