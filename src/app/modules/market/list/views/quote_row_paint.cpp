/*
 * Paints one quote as a compact row or a desktop card, in one of three styles, from the item's
 * figures, its flash state and the scene's look. Both painters work from back to front: the
 * background or frame, then the logo, the names and last the prices. The flash cycles are read at
 * the caller's nowMs, so the parts of one quote show the same moment. No state is kept here:
 * shaped lines and most rounded boxes go through shared paint caches, and card frames through the
 * QuoteCardFrames the caller passes.
 */
#include "app/modules/market/list/views/quote_row_paint.h"

#include "app/modules/market/list/view_models/market_list_layout.h"
#include "app/modules/market/list/views/quote_card_frames.h"
#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/desktop/market_flash_settings.h"
#include "app/utils/format/amount_format.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "theme/market_role_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// Taken from RealTimePriceTexts, whose directionColor also colours the figures, so rise and fall
// are not defined a second time here.
constexpr QRgb upColour = RealTimePriceTexts::riseColor;
constexpr QRgb downColour = RealTimePriceTexts::fallColor;
constexpr QRgb goldColour = kMarketRoleColors.gold;

// Zero gives no colour, which lets callers chain their own fallback with value_or. A flash cycle
// without a direction is passed in as 0 and so ends as nullopt too.
std::optional<QColor> directionColour(int direction)
{
    if (direction > 0)
        return QColor::fromRgba(upColour);
    if (direction < 0)
        return QColor::fromRgba(downColour);
    return std::nullopt;
}

// A value without a direction colour takes the look's tertiary, so the result can always serve as
// a pen.
QColor signColour(const Decimal &value, const QuoteCardLook &look)
{
    if (const auto colour = RealTimePriceTexts::directionColor(value))
        return QColor::fromRgba(*colour);
    return look.tertiary;
}

void text(QPainter &painter, const QRectF &box, const QString &value, const QFont &font, const QColor &colour,
          Qt::Alignment align)
{
    // drawShapedLine gets neither font nor colour as an argument, so both have to be on the
    // painter before the call.
    painter.setFont(font);
    painter.setPen(colour);
    // Shaped once and kept: the rows repaint with every quote, and the
    // same tickers, names and prices come back.
    drawShapedLine(painter, box, value, align);
}

QString priceText(const Decimal &price) { return formatPrice(price.toString()); }

QColor surfaceHigh(const QuoteCardLook &look) { return look.surfaceVariant; }

QString badgeOf(QuoteRowStyle style)
{
    // There is no default, so a compiler that checks enum switches can point at a style added
    // later; a value outside the enum ends in an empty badge.
    switch (style) {
    case QuoteRowStyle::v1: return QStringLiteral("Q");
    case QuoteRowStyle::v2: return QStringLiteral("FX");
    case QuoteRowStyle::v3: return QStringLiteral("CR");
    }
    return {};
}

// Style v2 reads the item's logo field as text, symbols separated by a comma, so image and card
// play no part there. The other styles draw the loaded image, or a letter when it is null.
void paintLogo(QPainter &painter, const QRectF &box, const MarketListItem &item, QuoteRowStyle style,
               const QuoteCardLook &look, const QImage &image, bool card)
{
    if (style == QuoteRowStyle::v2) {
        // Two symbols: the first large, the second overlapping lower right.
        const QStringList parts = item.logo.split(u',');
        // Splitting an empty string still yields one empty part, so emptiness is tested on the
        // field itself.
        if (item.logo.isEmpty())
            return;
        // Both font sizes follow the box: at a height of 36 the first symbol gets 22.32 and the
        // second 19.44; in a card's box of 28 they get 17.36 and 15.12.
        QFont big = quoteFont(look, box.height() * 0.62, 400);
        painter.setFont(big);
        painter.setPen(look.onSurface);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, parts.value(0));
        if (parts.size() >= 2) {
            painter.setFont(quoteFont(look, box.height() * 0.54, 400));
            // The shift moves the second symbol's box 4% to the right and down, 1.44 each way in a
            // box of 36.
            painter.drawText(box.translated(box.width() * 0.04, box.height() * 0.04), Qt::AlignRight | Qt::AlignBottom,
                             parts.value(1));
        }
        return;
    }
    if (image.isNull()) {
        // The fallback: the ticker's first letter on a plain disc (a box
        // rounded by half its side), the disc from the kit's kept pictures:
        // a clip path per row cost more than the rest of the row.
        const QColor primary = look.primary;
        // Half the shorter side turns a box of 36 into a disc of radius 18; a card uses the same
        // corner radius of 10 that its loaded logo is clipped to.
        drawCachedRoundedRect(painter, box, card ? 10 : std::min(box.width(), box.height()) / 2, withOpacity(primary, 0.12));
        text(painter, box, item.ticker.left(1).toUpper(), quoteFont(look, box.height() * 0.42, 800), primary,
             Qt::AlignCenter);
        return;
    }
    QPainterPath clip;
    if (card)
        clip.addRoundedRect(box, 10, 10);
    else
        clip.addEllipse(box);
    // Without the save and restore the clip would stay on the painter and cut off the names and
    // prices drawn next.
    painter.save();
    painter.setClipPath(clip);
    painter.drawImage(box, image);
    painter.restore();
}

} // namespace

QRectF quoteCardBox(const QRect &cell)
{
    // Half the spacing on each side adds up to a whole one between neighbours: a spacing of 12,
    // for instance, would inset each card by 6.
    const double gap = MarketListLayout::gridSpacing / 2;
    return QRectF(cell).adjusted(gap, gap, -gap, -gap);
}

void paintQuoteRow(QPainter &painter, const QRectF &box, const MarketListItem &item, const QuoteRowFlash &flash,
                   qint64 nowMs, const QuoteRowScene &scene, const QImage &logo)
{
    const QuoteCardLook &look = scene.look;
    const QuoteRowStyle style = scene.style;
    // Read once, so that the row and both chips are tinted on the same scale.
    const double scale = MarketFlashSettings::flashScale();
    const QuoteRowFlash::Parts &parts = flash.parts();
    QColor background;
    // Transparent stands for no border and becomes an empty pen below. Style v1 leaves it so, and
    // so do the other styles while the row's flash has a direction.
    QColor border = Qt::transparent;
    if (style == QuoteRowStyle::v1) {
        background = withOpacity(surfaceHigh(look), 0.38);
        const double tint = flash.rowTint(style, scale, nowMs);
        if (tint > 0) {
            // If there is a tint but the cycle gives no direction, the sign of the percent picks
            // the colour.
            const QColor colour = directionColour(parts.row.direction(nowMs).value_or(0))
                                      .value_or(signColour(item.percent, look));
            background = over(background, withOpacity(colour, tint));
        }
    } else if (const auto rowColour = directionColour(parts.row.direction(nowMs).value_or(0))) {
        // The flash lies over a fainter base than a neutral row at rest, 0.28 against 0.38, and
        // takes precedence over the ask's trend colour while it has a direction.
        background = over(withOpacity(surfaceHigh(look), 0.28),
                          withOpacity(*rowColour, flash.rowTint(style, scale, nowMs)));
    } else if (const auto ask = directionColour(item.askTrend)) {
        // Without a row flash, the ask's trend gives a faint fill and a slightly stronger border.
        background = withOpacity(*ask, 0.08);
        border = withOpacity(*ask, 0.14);
    } else {
        background = withOpacity(surfaceHigh(look), 0.38);
        border = withOpacity(look.outlineVariant, 0.12);
    }
    const QPen outline = border == Qt::transparent ? QPen(Qt::NoPen) : QPen(border, 1);
    // A row at rest keeps its box's picture; a flashing one changes it
    // every frame.
    if (flash.isFlashing(nowMs))
        drawBandedRoundedRect(painter, box, 14, background, outline);
    else
        drawCachedRoundedRect(painter, box, 14, background, outline);

    const QRectF inner = box.adjusted(12, 8, -12, -8);
    // 18 is half the fixed side of 36, which centres the logo whatever the row's height.
    const QRectF logoBox(inner.left(), inner.center().y() - 18, 36, 36);
    paintLogo(painter, logoBox, item, style, look, logo, false);
    const double textLeft = logoBox.right() + 10;
    const QColor onSurface = look.onSurface;
    const QColor muted = look.onSurfaceVariant;

    if (style == QuoteRowStyle::v1) {
        // A box from 0 to 360 leaves 336 inside, so the price part takes 151.2 and the names,
        // starting at 58, get 130.8. The limit of 170 applies once the inside is wider than about
        // 378.
        const double priceWidth = std::min(170.0, inner.width() * 0.45);
        const QRectF names(textLeft, inner.top(), inner.right() - priceWidth - textLeft - 8, inner.height());
        text(painter, QRectF(names.left(), names.top(), names.width(), names.height() / 2), item.ticker,
             quoteFont(look, 15, 700), onSurface, Qt::AlignLeft | Qt::AlignBottom);
        text(painter, QRectF(names.left(), names.center().y(), names.width(), names.height() / 2), item.name,
             quoteFont(look, 12, 400), muted, Qt::AlignLeft | Qt::AlignTop);
        // The live price: the ask in the percent's sign colour, the change
        // under it and the percent in a pill beside them.
        const QString rate = RealTimePriceTexts::rateText(item.percent);
        const QFont rateFont = quoteFont(look, 13, 600);
        // The 16 leaves 8 on either side of the text, which is measured in the same font that
        // draws it.
        const double pillWidth = shapedLineWidth(rate, rateFont) + 16;
        const QRectF pill(inner.right() - pillWidth, inner.center().y() - 13, pillWidth, 26);
        const auto rateColour = RealTimePriceTexts::directionColor(item.percent);
        // A percent without a direction fills the pill with primary, while signColour paints the
        // ask beside it in tertiary.
        drawCachedRoundedRect(painter, pill, 8,
                              rateColour ? QColor::fromRgba(*rateColour) : look.primary);
        text(painter, pill, rate, rateFont, Qt::white, Qt::AlignCenter);
        // The pill's width cancels out of the left edge, which comes to inner.right() - priceWidth
        // - 8, exactly where the names end. A wider percent therefore takes its room from the
        // price and not from the names.
        const QRectF price(pill.left() - 8 - (priceWidth - pillWidth), inner.top(), priceWidth - pillWidth,
                           inner.height());
        text(painter, QRectF(price.left(), price.top(), price.width(), price.height() * 0.55), item.ask.toString(),
             quoteFont(look, 15, 700), signColour(item.percent, look), Qt::AlignRight | Qt::AlignBottom);
        text(painter, QRectF(price.left(), price.top() + price.height() * 0.55, price.width(), price.height() * 0.45),
             RealTimePriceTexts::signedTwoDecimals(item.change), quoteFont(look, 12, 500),
             signColour(item.change, look), Qt::AlignRight | Qt::AlignTop);
        return;
    }
    // Styles 2 and 3: the ticker (over the name in style 3), then the bid
    // and ask chips.
    const double chipWidth = style == QuoteRowStyle::v2 ? std::min(104.0, inner.width() * 0.24)
                                                         : std::min(92.0, inner.width() * 0.21);
    // The chips are set from the right edge inwards and the names take what remains. With 336
    // inside, style v2 has chips of 80.64 and names of 112.72, style v3 chips of 70.56 and names
    // of 132.88.
    const QRectF askBox(inner.right() - chipWidth, inner.top(), chipWidth, inner.height());
    const QRectF bidBox(askBox.left() - 8 - chipWidth, inner.top(), chipWidth, inner.height());
    const QRectF names(textLeft, inner.top(), bidBox.left() - 8 - textLeft, inner.height());
    if (style == QuoteRowStyle::v2) {
        text(painter, names, item.ticker, quoteFont(look, 15, 700), onSurface, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        text(painter, QRectF(names.left(), names.top(), names.width(), names.height() / 2), item.ticker,
             quoteFont(look, 15, 700), onSurface, Qt::AlignLeft | Qt::AlignBottom);
        text(painter, QRectF(names.left(), names.center().y(), names.width(), names.height() / 2), item.name,
             quoteFont(look, 12, 400), muted, Qt::AlignLeft | Qt::AlignTop);
    }
    // Each chip has its own cycle, so bid and ask can flash apart; a cycle without a direction
    // leaves the chip's colour unset.
    const AnimatedPriceChip bid{priceText(item.bid), QStringLiteral("Bid"),
                                directionColour(parts.bidChip.direction(nowMs).value_or(0)),
                                QuoteRowFlash::chipTint(parts.bidChip, scale, nowMs)};
    const AnimatedPriceChip ask{priceText(item.ask), QStringLiteral("Ask"),
                                directionColour(parts.askChip.direction(nowMs).value_or(0)),
                                QuoteRowFlash::chipTint(parts.askChip, scale, nowMs)};
    bid.paint(painter, bidBox, look);
    ask.paint(painter, askBox, look);
}

void paintQuoteCard(QPainter &painter, const QRect &cell, const MarketListItem &item, const QuoteRowFlash &flash,
                    qint64 nowMs, const QuoteRowScene &scene, const QImage &logo, QuoteCardFrames &frames)
{
    const QuoteCardLook &look = scene.look;
    const QuoteRowStyle style = scene.style;
    const QRectF box = quoteCardBox(cell);
    const QuoteRowFlash::Parts &parts = flash.parts();
    const bool v1 = style == QuoteRowStyle::v1;
    const QColor onSurface = look.onSurface;
    const QColor percentColour = signColour(item.percent, look);
    const std::optional<QColor> rowFlash = directionColour(parts.row.direction(nowMs).value_or(0));

    DesktopQuoteCompactCard card;
    if (v1) {
        card.background = withOpacity(surfaceHigh(look), 0.38);
        card.border = withOpacity(look.outlineVariant, 0.12);
        // In style v1 the accent comes and goes with the row's flash. In the other styles it
        // follows the ask's trend and so does not depend on a running flash.
        card.accent = rowFlash;
        card.flashColour = rowFlash;
    } else if (const auto ask = directionColour(item.askTrend)) {
        card.background = withOpacity(*ask, 0.08);
        card.border = withOpacity(*ask, 0.14);
        card.accent = ask;
        // The row's cycle decides whether the card flashes, the flash's ask colour in which
        // direction.
        card.flashColour = parts.row.isRunning(nowMs) ? directionColour(flash.askColour()) : std::nullopt;
    } else {
        card.background = withOpacity(surfaceHigh(look), 0.38);
        card.border = withOpacity(look.outlineVariant, 0.12);
        card.flashColour = parts.row.isRunning(nowMs) ? directionColour(flash.askColour()) : std::nullopt;
    }
    card.badge = badgeOf(style);
    card.badgeColour = style == QuoteRowStyle::v3 ? QColor::fromRgba(goldColour)
                                                   : look.primary;
    // The frame has to come first: it lies beneath everything else, and it hands back the header
    // and tile areas in which the rest is placed.
    const auto [header, tilesArea] = frames.paint(painter, cell, box, card, scene.ground, look);

    const QRectF logoBox(header.left(), header.top(), 40, 40);
    if (style == QuoteRowStyle::v2) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(surfaceHigh(look), 0.6));
        painter.drawRoundedRect(logoBox, 10, 10);
        // The inset of 6 leaves a box of 28 for the symbols inside their backdrop of 40.
        paintLogo(painter, logoBox.adjusted(6, 6, -6, -6), item, style, look, logo, true);
    } else {
        paintLogo(painter, logoBox, item, style, look, logo, true);
    }
    const QRectF names(logoBox.right() + 10, header.top(), header.right() - logoBox.right() - 10, header.height());
    // Without a name the ticker is centred in the whole header instead of sitting in its upper
    // 55%.
    if (item.name.isEmpty()) {
        text(painter, names, item.ticker, quoteFont(look, 15, 800), onSurface, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        text(painter, QRectF(names.left(), names.top(), names.width(), names.height() * 0.55), item.ticker,
             quoteFont(look, 15, 800), onSurface, Qt::AlignLeft | Qt::AlignBottom);
        text(painter, QRectF(names.left(), names.top() + names.height() * 0.55, names.width(), names.height() * 0.45),
             item.name, quoteFont(look, 11, 400), look.onSurfaceVariant,
             Qt::AlignLeft | Qt::AlignTop);
    }

    const auto flashOf = [&](const FlashCycle &cycle) { return directionColour(cycle.direction(nowMs).value_or(0)); };
    // Style v1 colours the bid by the item's trend and the ask by the percent's sign; the other
    // styles take both from the flash, with onSurface where there is no direction.
    const QColor bidValue = v1 ? directionColour(item.bidTrend).value_or(onSurface)
                               : directionColour(flash.bidColour()).value_or(onSurface);
    const QColor askValue = v1 ? percentColour : directionColour(flash.askColour()).value_or(onSurface);
    // The order here is the order of the boxes below. Change and Move share the moveTile cycle, so
    // they flash together. These tints take no scale, unlike those of the compact row's chips.
    const QList<DesktopQuoteMetricTile> tiles{
        {QStringLiteral("Bid"), priceText(item.bid), bidValue, flashOf(parts.bidChip),
         QuoteRowFlash::tileTint(parts.bidChip, nowMs)},
        {QStringLiteral("Ask"), priceText(item.ask), askValue, flashOf(parts.askChip),
         QuoteRowFlash::tileTint(parts.askChip, nowMs)},
        {QStringLiteral("Change"), RealTimePriceTexts::signedTwoDecimals(item.change), percentColour,
         flashOf(parts.moveTile), QuoteRowFlash::tileTint(parts.moveTile, nowMs)},
        {QStringLiteral("Move"), RealTimePriceTexts::rateText(item.percent), percentColour, flashOf(parts.moveTile),
         QuoteRowFlash::tileTint(parts.moveTile, nowMs)},
    };
    // Tile i is painted in box i, and QList::at needs an existing index, so the layout is asked
    // for as many boxes as there are tiles.
    const QList<QRectF> boxes = CompactMetricLayout::boxes(tilesArea, int(tiles.size()));
    for (qsizetype i = 0; i < tiles.size(); ++i)
        tiles.at(i).paint(painter, boxes.at(i), look);
}

} // namespace tavrin
