/*
 * Paints the parts of quote rows and cards from plain values and a QuoteCardLook read beforehand
 * from a widget. The chip and the tile mix their fill and text colours by the flash's tint and
 * shrink their texts to fit; the card paints its frame and badge and answers the areas left for
 * the rest. The painter's pen, brush and font are left changed and antialiasing is not switched on
 * here, so callers set the hint and save and restore around these calls.
 */
#include "app/modules/market/list/views/quote_card_painter.h"

#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme.h"
#include "theme/market_role_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace tavrin {

namespace {

// Text that shrinks to fit its box, from lines shaped once and kept: the
// same labels and prices come back with every repaint.
void fittedText(QPainter &painter, const QRectF &box, const QString &text, QFont font, Qt::Alignment align)
{
    // Goes down a pixel at a time and stops at 7, so a text still too wide at 7 is drawn at that
    // size.
    while (font.pixelSize() > 7 && shapedLineWidth(text, font) > box.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    drawShapedLine(painter, box, text, align);
}

} // namespace

QuoteCardLook QuoteCardLook::of(const QWidget *context)
{
    // Without a theme the look counts as light.
    const auto theme = ThemeScope::of(context);
    return {context->font(),
            ColorSchemeExtension::surfaceColor(context),
            ColorSchemeExtension::surfaceVariantColor(context),
            ColorSchemeExtension::onSurfaceColor(context),
            ColorSchemeExtension::onSurfaceVariantColor(context),
            ColorSchemeExtension::outlineColor(context),
            ColorSchemeExtension::outlineVariantColor(context),
            ColorSchemeExtension::primaryColor(context),
            ColorSchemeExtension::tertiaryColor(context),
            theme && theme->colorScheme.brightness() == Brightness::dark};
}

QFont quoteFont(const QuoteCardLook &look, double pixels, int weight)
{
    QFont font = look.font;
    // The size is cut to a whole pixel, so 12.8 becomes 12, and kept at 1 or more because Qt
    // refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, int(pixels)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QColor withOpacity(QColor colour, double opacity)
{
    // Multiplies the alpha the colour already has: a colour at 0.5 given opacity 0.5 ends at 0.25.
    colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0) * colour.alphaF()));
    return colour;
}

QColor over(const QColor &base, const QColor &top)
{
    // Source-over for colours that are not premultiplied. A top at 0.5 over a base at 0.78 gives
    // 0.5 + 0.78 * 0.5 = 0.89, and each channel is the weighted sum divided by that.
    const double a = top.alphaF();
    const double baseA = base.alphaF();
    const double outA = a + baseA * (1 - a);
    // Two fully transparent colours would divide by zero in the mix.
    if (outA <= 0)
        return QColor(Qt::transparent);
    const auto mix = [&](double t, double b) { return (t * a + b * baseA * (1 - a)) / outA; };
    QColor out;
    out.setRgbF(float(mix(top.redF(), base.redF())), float(mix(top.greenF(), base.greenF())),
                float(mix(top.blueF(), base.blueF())), float(outA));
    return out;
}

QColor towards(const QColor &from, const QColor &to, double t)
{
    // Alpha is blended along with the channels, and t outside 0 to 1 stops at the nearer end. A
    // channel going from 0.2 to 1.0 at t 0.25 is 0.4.
    t = std::clamp(t, 0.0, 1.0);
    QColor out;
    out.setRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                float(from.greenF() + (to.greenF() - from.greenF()) * t),
                float(from.blueF() + (to.blueF() - from.blueF()) * t),
                float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
    return out;
}

void AnimatedPriceChip::paint(QPainter &painter, const QRectF &box, const QuoteCardLook &look) const
{
    const QColor base = withOpacity(look.surface, 0.78);
    // A flash needs both a colour and a tint above 0; one that has faded to 0 is painted as at
    // rest.
    const bool flashing = flashColour && tint > 0;
    const QColor fill = flashing ? over(base, withOpacity(*flashColour, tint)) : base;
    // A fading flash keeps no picture; a chip at rest is one.
    if (flashing)
        drawBandedRoundedRect(painter, box, 8, fill);
    else
        drawCachedRoundedRect(painter, box, 8, fill);
    const QColor labelColour = flashing ? towards(look.outline,
                                                  withOpacity(Qt::white, 0.86), tint)
                                        : look.outline;
    const QColor valueColour = flashing ? towards(look.onSurface, Qt::white, tint)
                                        : look.onSurface;
    // The label takes the upper 42 percent and the value the rest: a chip 36 high has 30 inside,
    // 12.6 for the label and 17.4 for the value.
    const QRectF inner = box.adjusted(6, 3, -6, -3);
    painter.setPen(labelColour);
    fittedText(painter, QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.42), label,
               quoteFont(look, 10, 600), Qt::AlignHCenter | Qt::AlignVCenter);
    painter.setPen(valueColour);
    fittedText(painter, QRectF(inner.left(), inner.top() + inner.height() * 0.42, inner.width(), inner.height() * 0.58),
               value, quoteFont(look, 13, 700), Qt::AlignHCenter | Qt::AlignVCenter);
}

void DesktopQuoteMetricTile::paint(QPainter &painter, const QRectF &box, const QuoteCardLook &look) const
{
    const QColor base = look.dark ? withOpacity(Qt::white, 0.04) : QColor::fromRgba(kMarketRoleColors.lightMetricTile);
    const bool flashing = flashColour && tint > 0;
    // While flashing, the outline stays at a fixed 0.26 and only the fill and texts follow the
    // tint.
    const QPen outline(flashing ? withOpacity(*flashColour, 0.26)
                                : withOpacity(look.outlineVariant, 0.14),
                       1);
    // Half a unit in on each side keeps the whole of the 1-wide outline inside the box.
    if (flashing)
        drawBandedRoundedRect(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), 10, over(base, withOpacity(*flashColour, tint)),
                              outline);
    else
        drawCachedRoundedRect(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), 10, base, outline);
    const QColor labelColour = flashing ? towards(look.outline,
                                                  withOpacity(Qt::white, 0.82), tint)
                                        : look.outline;
    const QColor shownValue = flashing ? towards(valueColour, Qt::white, tint) : valueColour;
    const QRectF inner = box.adjusted(8, 3, -8, -3);
    // A tile this low has no room for two lines, so it shows its value without the label.
    if (box.height() <= 24) {
        painter.setPen(shownValue);
        fittedText(painter, inner, value, quoteFont(look, 12.2, 800), Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    const double valueSize = box.height() <= 44 ? 12.8 : 14;
    // The value gets two thirds of the inner height: a tile 40 high has 34 inside, about 22.7 for
    // the value and 11.3 for the label above it.
    const double valueHeight = inner.height() * 2 / 3;
    painter.setPen(labelColour);
    fittedText(painter, QRectF(inner.left(), inner.top(), inner.width(), inner.height() - valueHeight), label,
               quoteFont(look, 10, 700), Qt::AlignLeft | Qt::AlignBottom);
    painter.setPen(shownValue);
    fittedText(painter, QRectF(inner.left(), inner.bottom() - valueHeight, inner.width(), valueHeight), value,
               quoteFont(look, valueSize, 800), Qt::AlignLeft | Qt::AlignVCenter);
}

QList<QRectF> CompactMetricLayout::boxes(const QRectF &area, int count)
{
    QList<QRectF> boxes;
    if (count <= 0)
        return boxes;
    // Rounds up, so an odd count gets a row for its last tile. Five tiles in an area 206 by 100
    // make 3 rows of (100 - 10) / 3 = 30, at tops 0, 35 and 70; a half is 100 wide, the second
    // column starts at 106, and the fifth tile is 206 wide.
    const int rows = (count + 1) / 2;
    const double height = (area.height() - rowGap * (rows - 1)) / rows;
    const double half = (area.width() - columnGap) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / 2;
        const double top = area.top() + row * (height + rowGap);
        const bool alone = i == count - 1 && count % 2 == 1;
        if (alone)
            boxes.append(QRectF(area.left(), top, area.width(), height));
        else
            boxes.append(QRectF(area.left() + (i % 2) * (half + columnGap), top, half, height));
    }
    return boxes;
}

std::pair<QRectF, QRectF> DesktopQuoteCompactCard::paint(QPainter &painter, const QRectF &box,
                                                          const QuoteCardLook &look) const
{
    // The shadow, 3 lower than the card, ends 2.5 below the box, and the flash glow starts 0.5
    // above it. A picture cut to the box itself would lose both edges.
    const QRectF card = box.adjusted(0.5, 0.5, -0.5, -0.5);
    // Shadow: the accent (black without one) at 0.05, 8 down.
    // Both from the kit's kept pictures: filling a card's size anew wakes
    // the rasteriser's workers, card after card.
    drawCachedRoundedRect(painter, card.translated(0, 3), 18, withOpacity(accent.value_or(Qt::black), 0.05));
    QColor surface = background;
    // The accent is mixed into the surface colour first, so the card stays a single fill.
    if (accent)
        surface = over(surface, withOpacity(*accent, 0.05));
    drawCachedRoundedRect(painter, card, 18, surface, QPen(border, 1));
    const QRectF line(card.left() + 10, card.top(), card.width() - 20, 4);
    // A flash takes the accent line's place. Its glow goes down first, 2 wider on each side and 9
    // high, so the 4-high line lies on top of it.
    if (flashColour) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(*flashColour, 0.32));
        painter.drawRoundedRect(line.adjusted(-2, -1, 2, 4), 4, 4);
        painter.setBrush(*flashColour);
        painter.drawRoundedRect(line, 2, 2);
    } else if (accent) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(*accent, 0.78));
        painter.drawRoundedRect(line, 2, 2);
    }
    const QRectF inner = card.adjusted(14, 14, -14, -12);
    // The badge at the header's end.
    const QFont badgeFont = quoteFont(look, 10, 800);
    // Leaves 8 on each side of the text, so a text 30 wide gets a badge of 46.
    const double badgeWidth = shapedLineWidth(badge, badgeFont) + 16;
    const QRectF badgeBox(inner.right() - badgeWidth, inner.top() + 10, badgeWidth, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(badgeColour, 0.08));
    painter.drawRoundedRect(badgeBox, 10, 10);
    painter.setPen(badgeColour);
    painter.setFont(badgeFont);
    painter.drawText(badgeBox, Qt::AlignCenter, badge);
    // The header is 40 high, which centres the 20-high badge set 10 down beside it, and it ends 8
    // before the badge. In a box 180 high the card is 179 and its inside 153, leaving 153 - 40 - 6
    // = 107 for the tiles.
    const QRectF header(inner.left(), inner.top(), inner.width() - badgeWidth - 8, 40);
    const QRectF tiles(inner.left(), header.bottom() + 6, inner.width(), inner.bottom() - header.bottom() - 6);
    return {header, tiles};
}

} // namespace tavrin
