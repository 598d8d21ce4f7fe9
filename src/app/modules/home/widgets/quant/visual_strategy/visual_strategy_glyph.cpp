#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kVisualGlyphIcons{
    Icon::visualCandlestick,
    Icon::multiLine,
    Icon::funnel,
    Icon::shield,
    Icon::target,
    Icon::layers,
    Icon::visualStorage,
    Icon::visualTree,
    Icon::plus,
    Icon::pointer,
    Icon::copy,
    Icon::visualRemove,
    Icon::undo,
    Icon::redo,
    Icon::mosaic,
    Icon::minus,
    Icon::fitScreen,
    Icon::mouse,
    Icon::link,
    Icon::linkOff,
    Icon::visualClose,
    Icon::visualSearch,
    Icon::visualStar,
    Icon::starFilled,
    Icon::document,
    Icon::visualCode,
    Icon::save,
    Icon::pencil,
    Icon::visualCheckCircle,
    Icon::visualInfo,
    Icon::expandArrow,
    Icon::visualChevronRight,
    Icon::upDown,
    Icon::arrowBack,
};
static_assert(kVisualGlyphIcons.size() == std::size_t(VisualGlyph::arrowBack) + 1, "an icon for each visual glyph");

} // namespace

void paintVisualGlyph(QPainter &painter, VisualGlyph glyph, const QColor &color, qreal side)
{
    paintBoxIcon(painter, QRectF(0, 0, side, side), kVisualGlyphIcons[std::size_t(glyph)], color);
}

QIcon visualGlyphIcon(VisualGlyph glyph, const QColor &color, int size)
{
    return boxIcon(kVisualGlyphIcons[std::size_t(glyph)], color, size);
}

} // namespace tavrin
