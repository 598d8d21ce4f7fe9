#include "app/modules/market/list/views/market_item_delegates.h"

#include "app/modules/market/list/view_models/market_list_layout.h"
#include "app/modules/market/list/views/quote_card_painter.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/market_flash_settings.h"
#include "app/utils/format/amount_format.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr QRgb upColour = RealTimePriceTexts::riseColor;
constexpr QRgb downColour = RealTimePriceTexts::fallColor;
constexpr QRgb goldColour = 0xFFCBA65E;

std::optional<QColor> directionColour(int direction)
{
    if (direction > 0)
        return QColor::fromRgba(upColour);
    if (direction < 0)
        return QColor::fromRgba(downColour);
    return std::nullopt;
}

QColor signColour(const Decimal &value, const QWidget *context)
{
    if (const auto colour = RealTimePriceTexts::directionColor(value))
        return QColor::fromRgba(*colour);
    return ColorSchemeExtension::tertiaryColor(context);
}

void text(QPainter &painter, const QRectF &box, const QString &value, const QFont &font, const QColor &colour,
          Qt::Alignment align)
{
    painter.setFont(font);
    painter.setPen(colour);
    // Shaped once and kept: the rows repaint with every quote, and the
    // same tickers, names and prices come back.
    drawShapedLine(painter, box, value, align);
}

QString priceText(const Decimal &price) { return formatPrice(price.toString()); }

QColor surfaceHigh(const QWidget *context) { return ColorSchemeExtension::surfaceVariantColor(context); }

} // namespace

MarketItemDelegate::MarketItemDelegate(QuoteRowStyle style, QuoteListView &view)
    : QStyledItemDelegate(&view), style_(style), view_(view)
{
}

QString MarketItemDelegate::badgeOf(QuoteRowStyle style)
{
    switch (style) {
    case QuoteRowStyle::v1: return QStringLiteral("Q");
    case QuoteRowStyle::v2: return QStringLiteral("FX");
    case QuoteRowStyle::v3: return QStringLiteral("CR");
    }
    return {};
}

QSize MarketItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    if (view_.showsCards())
        return view_.gridSize().isValid() ? view_.gridSize() : QSize(250, 188);
    return QSize(option.rect.width(), compactRowHeight);
}

void MarketItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QuoteRowFlash *flash = view_.flashAt(index.row());
    if (!flash)
        return;
    const MarketListItem &item = view_.itemAt(index.row());
    const qint64 now = Clock::current().nowMs();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (view_.showsCards()) {
        // The grid's cells hold the spacing around each card.
        const double gap = MarketListLayout::gridSpacing / 2;
        const QRectF box = QRectF(option.rect).adjusted(gap, gap, -gap, -gap);
        paintCard(*painter, option.rect, box, item, *flash, now);
    } else {
        paintCompact(*painter, QRectF(option.rect).adjusted(12, 4, -12, -4), item, *flash, now);
    }
    painter->restore();
}

void MarketItemDelegate::paintLogo(QPainter &painter, const QRectF &box, const MarketListItem &item, bool card) const
{
    const QWidget *context = &view_;
    if (style_ == QuoteRowStyle::v2) {
        // Two symbols: the first large, the second overlapping lower right.
        const QStringList parts = item.logo.split(u',');
        if (item.logo.isEmpty())
            return;
        QFont big = quoteFont(context, box.height() * 0.62, 400);
        painter.setFont(big);
        painter.setPen(ColorSchemeExtension::onSurfaceColor(context));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, parts.value(0));
        if (parts.size() >= 2) {
            painter.setFont(quoteFont(context, box.height() * 0.54, 400));
            painter.drawText(box.translated(box.width() * 0.04, box.height() * 0.04), Qt::AlignRight | Qt::AlignBottom,
                             parts.value(1));
        }
        return;
    }
    const QImage image = view_.logoImage(item.logo);
    if (image.isNull()) {
        // The fallback: the ticker's first letter on a plain disc (a box
        // rounded by half its side), the disc from the kit's kept pictures:
        // a clip path per row cost more than the rest of the row.
        const QColor primary = ColorSchemeExtension::primaryColor(context);
        drawCachedRoundedRect(painter, box, card ? 10 : std::min(box.width(), box.height()) / 2, withOpacity(primary, 0.12));
        text(painter, box, item.ticker.left(1).toUpper(), quoteFont(context, box.height() * 0.42, 800), primary,
             Qt::AlignCenter);
        return;
    }
    QPainterPath clip;
    if (card)
        clip.addRoundedRect(box, 10, 10);
    else
        clip.addEllipse(box);
    painter.save();
    painter.setClipPath(clip);
    painter.drawImage(box, image);
    painter.restore();
}

void MarketItemDelegate::paintCompact(QPainter &painter, const QRectF &box, const MarketListItem &item,
                                      const QuoteRowFlash &flash, qint64 nowMs) const
{
    const QWidget *context = &view_;
    const double scale = MarketFlashSettings::flashScale();
    const QuoteRowFlash::Parts &parts = flash.parts();
    QColor background;
    QColor border = Qt::transparent;
    if (style_ == QuoteRowStyle::v1) {
        background = withOpacity(surfaceHigh(context), 0.38);
        const double tint = flash.rowTint(style_, scale, nowMs);
        if (tint > 0) {
            const QColor colour = directionColour(parts.row.direction(nowMs).value_or(0))
                                      .value_or(signColour(item.percent, context));
            background = over(background, withOpacity(colour, tint));
        }
    } else if (const auto rowColour = directionColour(parts.row.direction(nowMs).value_or(0))) {
        background = over(withOpacity(surfaceHigh(context), 0.28),
                          withOpacity(*rowColour, flash.rowTint(style_, scale, nowMs)));
    } else if (const auto ask = directionColour(item.askTrend)) {
        background = withOpacity(*ask, 0.08);
        border = withOpacity(*ask, 0.14);
    } else {
        background = withOpacity(surfaceHigh(context), 0.38);
        border = withOpacity(ColorSchemeExtension::outlineVariantColor(context), 0.12);
    }
    const QPen outline = border == Qt::transparent ? QPen(Qt::NoPen) : QPen(border, 1);
    // A row at rest keeps its box's picture; a flashing one changes it
    // every frame.
    if (flash.isFlashing(nowMs))
        drawBandedRoundedRect(painter, box, 14, background, outline);
    else
        drawCachedRoundedRect(painter, box, 14, background, outline);

    const QRectF inner = box.adjusted(12, 8, -12, -8);
    const QRectF logo(inner.left(), inner.center().y() - 18, 36, 36);
    paintLogo(painter, logo, item, false);
    const double textLeft = logo.right() + 10;
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(context);
    const QColor muted = ColorSchemeExtension::onSurfaceVariantColor(context);

    if (style_ == QuoteRowStyle::v1) {
        const double priceWidth = std::min(170.0, inner.width() * 0.45);
        const QRectF names(textLeft, inner.top(), inner.right() - priceWidth - textLeft - 8, inner.height());
        text(painter, QRectF(names.left(), names.top(), names.width(), names.height() / 2), item.ticker,
             quoteFont(context, 15, 700), onSurface, Qt::AlignLeft | Qt::AlignBottom);
        text(painter, QRectF(names.left(), names.center().y(), names.width(), names.height() / 2), item.name,
             quoteFont(context, 12, 400), muted, Qt::AlignLeft | Qt::AlignTop);
        // The live price: the ask in the percent's sign colour, the change
        // under it and the percent in a pill beside them.
        const QString rate = RealTimePriceTexts::rateText(item.percent);
        const QFont rateFont = quoteFont(context, 13, 600);
        const double pillWidth = shapedLineWidth(rate, rateFont) + 16;
        const QRectF pill(inner.right() - pillWidth, inner.center().y() - 13, pillWidth, 26);
        const auto rateColour = RealTimePriceTexts::directionColor(item.percent);
        drawCachedRoundedRect(painter, pill, 8,
                              rateColour ? QColor::fromRgba(*rateColour) : ColorSchemeExtension::primaryColor(context));
        text(painter, pill, rate, rateFont, Qt::white, Qt::AlignCenter);
        const QRectF price(pill.left() - 8 - (priceWidth - pillWidth), inner.top(), priceWidth - pillWidth,
                           inner.height());
        text(painter, QRectF(price.left(), price.top(), price.width(), price.height() * 0.55), item.ask.toString(),
             quoteFont(context, 15, 700), signColour(item.percent, context), Qt::AlignRight | Qt::AlignBottom);
        text(painter, QRectF(price.left(), price.top() + price.height() * 0.55, price.width(), price.height() * 0.45),
             RealTimePriceTexts::signedTwoDecimals(item.change), quoteFont(context, 12, 500),
             signColour(item.change, context), Qt::AlignRight | Qt::AlignTop);
        return;
    }
    // Styles 2 and 3: the ticker (over the name in style 3), then the bid
    // and ask chips.
    const double chipWidth = style_ == QuoteRowStyle::v2 ? std::min(104.0, inner.width() * 0.24)
                                                         : std::min(92.0, inner.width() * 0.21);
    const QRectF askBox(inner.right() - chipWidth, inner.top(), chipWidth, inner.height());
    const QRectF bidBox(askBox.left() - 8 - chipWidth, inner.top(), chipWidth, inner.height());
    const QRectF names(textLeft, inner.top(), bidBox.left() - 8 - textLeft, inner.height());
    if (style_ == QuoteRowStyle::v2) {
        text(painter, names, item.ticker, quoteFont(context, 15, 700), onSurface, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        text(painter, QRectF(names.left(), names.top(), names.width(), names.height() / 2), item.ticker,
             quoteFont(context, 15, 700), onSurface, Qt::AlignLeft | Qt::AlignBottom);
        text(painter, QRectF(names.left(), names.center().y(), names.width(), names.height() / 2), item.name,
             quoteFont(context, 12, 400), muted, Qt::AlignLeft | Qt::AlignTop);
    }
    const AnimatedPriceChip bid{priceText(item.bid), QStringLiteral("Bid"),
                                directionColour(parts.bidChip.direction(nowMs).value_or(0)),
                                QuoteRowFlash::chipTint(parts.bidChip, scale, nowMs)};
    const AnimatedPriceChip ask{priceText(item.ask), QStringLiteral("Ask"),
                                directionColour(parts.askChip.direction(nowMs).value_or(0)),
                                QuoteRowFlash::chipTint(parts.askChip, scale, nowMs)};
    bid.paint(painter, bidBox, context);
    ask.paint(painter, askBox, context);
}

void MarketItemDelegate::paintCard(QPainter &painter, const QRect &cell, const QRectF &box, const MarketListItem &item,
                                   const QuoteRowFlash &flash, qint64 nowMs) const
{
    const QWidget *context = &view_;
    const QuoteRowFlash::Parts &parts = flash.parts();
    const bool v1 = style_ == QuoteRowStyle::v1;
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(context);
    const QColor percentColour = signColour(item.percent, context);
    const std::optional<QColor> rowFlash = directionColour(parts.row.direction(nowMs).value_or(0));

    DesktopQuoteCompactCard card;
    if (v1) {
        card.background = withOpacity(surfaceHigh(context), 0.38);
        card.border = withOpacity(ColorSchemeExtension::outlineVariantColor(context), 0.12);
        card.accent = rowFlash;
        card.flashColour = rowFlash;
    } else if (const auto ask = directionColour(item.askTrend)) {
        card.background = withOpacity(*ask, 0.08);
        card.border = withOpacity(*ask, 0.14);
        card.accent = ask;
        card.flashColour = parts.row.isRunning(nowMs) ? directionColour(flash.askColour()) : std::nullopt;
    } else {
        card.background = withOpacity(surfaceHigh(context), 0.38);
        card.border = withOpacity(ColorSchemeExtension::outlineVariantColor(context), 0.12);
        card.flashColour = parts.row.isRunning(nowMs) ? directionColour(flash.askColour()) : std::nullopt;
    }
    card.badge = badgeOf(style_);
    card.badgeColour = style_ == QuoteRowStyle::v3 ? QColor::fromRgba(goldColour)
                                                   : ColorSchemeExtension::primaryColor(context);
    const auto [header, tilesArea] = frames_.paint(painter, cell, box, card, view_.ground(), context);

    const QRectF logo(header.left(), header.top(), 40, 40);
    if (style_ == QuoteRowStyle::v2) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(surfaceHigh(context), 0.6));
        painter.drawRoundedRect(logo, 10, 10);
        paintLogo(painter, logo.adjusted(6, 6, -6, -6), item, true);
    } else {
        paintLogo(painter, logo, item, true);
    }
    const QRectF names(logo.right() + 10, header.top(), header.right() - logo.right() - 10, header.height());
    if (item.name.isEmpty()) {
        text(painter, names, item.ticker, quoteFont(context, 15, 800), onSurface, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        text(painter, QRectF(names.left(), names.top(), names.width(), names.height() * 0.55), item.ticker,
             quoteFont(context, 15, 800), onSurface, Qt::AlignLeft | Qt::AlignBottom);
        text(painter, QRectF(names.left(), names.top() + names.height() * 0.55, names.width(), names.height() * 0.45),
             item.name, quoteFont(context, 11, 400), ColorSchemeExtension::onSurfaceVariantColor(context),
             Qt::AlignLeft | Qt::AlignTop);
    }

    const auto flashOf = [&](const FlashCycle &cycle) { return directionColour(cycle.direction(nowMs).value_or(0)); };
    const QColor bidValue = v1 ? directionColour(item.bidTrend).value_or(onSurface)
                               : directionColour(flash.bidColour()).value_or(onSurface);
    const QColor askValue = v1 ? percentColour : directionColour(flash.askColour()).value_or(onSurface);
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
    const QList<QRectF> boxes = CompactMetricLayout::boxes(tilesArea, int(tiles.size()));
    for (qsizetype i = 0; i < tiles.size(); ++i)
        tiles.at(i).paint(painter, boxes.at(i), context);
}

} // namespace tavrin
