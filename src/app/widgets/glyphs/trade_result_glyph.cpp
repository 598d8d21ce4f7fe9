#include "app/widgets/glyphs/trade_result_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kTradeResultIcons{
    Icon::resultCheck, Icon::resultCross, Icon::resultErrorOutline, Icon::resultClock,
    Icon::business,    Icon::resultCross, Icon::resultSave,         Icon::share,
};
static_assert(kTradeResultIcons.size() == std::size_t(TradeResultGlyph::share) + 1, "an icon for each glyph");

} // namespace

QPixmap tradeResultGlyph(TradeResultGlyph glyph, int size, const QColor &color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintBoxIcon(painter, QRectF(0, 0, size, size), kTradeResultIcons[std::size_t(glyph)], color);
    return pixmap;
}

} // namespace tavrin
