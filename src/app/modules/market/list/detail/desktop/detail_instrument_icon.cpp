/*
 * Draws one of three pictures, tried in order: a pair of flag glyphs, the logo image, then a
 * tinted tile with the title's first letter. The first that can be drawn ends the function. The
 * sizes follow from the box's width alone, so the box is expected to be square.
 */
#include "app/modules/market/list/detail/desktop/detail_instrument_icon.h"

#include "app/modules/market/list/detail/desktop/detail_avatar_images.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>

namespace tavrin {

void drawDetailInstrumentIcon(QPainter &painter, const QWidget *context, const QRectF &box, MarketType market,
                              const MarketListItem &item, DetailAvatarImages &images, bool circleTile)
{
    const double size = box.width();
    if (const auto glyphs = forexPairGlyphs(market, item.logo)) {
        // The leading flag at 62 % of the square, the trailing one at 54 %
        // over its bottom-right corner.
        painter.setPen(detailTextColor(context));
        painter.setFont(detailFont(context, size * 0.62 * 0.75));
        painter.drawText(QRectF(box.left(), box.top(), size * 0.62, size * 0.62), Qt::AlignCenter, glyphs->first);
        painter.setFont(detailFont(context, size * 0.54 * 0.75));
        // For a box of 40 the first square covers 0 to 24.8 and this one 18.4 to 40 in both
        // directions, so they overlap by 6.4; drawn later, the second glyph lies on top.
        painter.drawText(QRectF(box.right() - size * 0.54, box.bottom() - size * 0.54, size * 0.54, size * 0.54),
                         Qt::AlignCenter, glyphs->second);
        return;
    }
    if (images.drawCircle(painter, box, item.logo))
        return;
    const QColor primary = ColorSchemeExtension::primaryColor(context);
    // A rounded square whose radius is half its side is the circle.
    drawCachedRoundedRect(painter, box, circleTile ? size / 2 : size * 0.3, detailColor(primary.rgba(), 0.16));
    drawDetailLine(painter, box, detailTitle(market, item).left(1).toUpper(), detailFont(context, size * 0.4, 800),
                   primary, Qt::AlignHCenter);
}

} // namespace tavrin
