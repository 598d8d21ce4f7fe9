/*
 * Gives the detail panels their colours, fonts and small drawing steps. Colours and fonts are
 * looked up from the context widget's theme on each call, while single lines of text go through
 * drawDetailLine, which sets the painter's font and pen and leaves them set. Wrapped text is
 * broken into lines once and kept in a cache that both measuring and painting read, so the two
 * agree on the line count.
 */
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/paint_cache/text_layout_key.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

#include <utility>

namespace tavrin {

QColor detailColor(QRgb rgba, double opacity)
{
    QColor color = QColor::fromRgba(rgba);
    // Opacity scales the alpha the colour already has rather than replacing it: a colour at 0.5
    // with opacity 0.5 ends at 0.25.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

bool detailIsDark(const QWidget *context)
{
    return FullDesktopPalette::isDark(context);
}

QColor detailTextColor(const QWidget *context, double opacity)
{
    return detailColor(ColorSchemeExtension::onSurfaceColor(context).rgba(), opacity);
}

QColor detailMutedColor(const QWidget *context)
{
    return FullDesktopPalette::muted(context);
}

QColor detailHairlineColor(const QWidget *context)
{
    return FullDesktopPalette::line(context);
}

QColor detailTintColor(const QWidget *context)
{
    return detailTextColor(context, detailIsDark(context) ? 0.05 : 0.04);
}

QFont detailFont(const QWidget *context, double pointSize, int weight)
{
    // Only size and weight are replaced; everything else in the font comes from the theme's body
    // style.
    TextStyle style = TextSchemeExtension::bodyMediumTextStyle(context);
    style.fontSize = pointSize;
    style.fontWeight = weight;
    return style.toFont();
}

void drawDetailLine(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                    const QColor &color, Qt::Alignment alignment)
{
    // Callers shrink boxes by fixed insets, so a narrow panel can hand over a width of zero or
    // less.
    if (box.width() <= 0)
        return;
    painter.setFont(font);
    painter.setPen(color);
    drawShapedLine(painter, box, text, alignment);
}

namespace {

// Breaks the text at the width into at most maxLines lines. If the last allowed line stops short
// of the text's end, it is replaced by everything from its start onwards, elided to the width:
// with two lines allowed and three needed, the second ends in an ellipsis.
QStringList layOutLines(const QString &text, const QFont &font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text the line takes, so it must be set before textStart and
        // textLength are read.
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        if (lines.size() == maxLines && line.textStart() + line.textLength() < text.size())
            lines.last() = QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

// Panels measure and paint the same wrapped texts every frame; their lines
// are laid out once per text, font and width.
QStringList wrappedLines(const QString &text, const QFont &font, double width, int maxLines)
{
    // One cache serves all callers and has no lock, so they must share a thread. At 1024 entries
    // it is emptied whole, which bounds its size when texts keep changing. Lists are returned by
    // value, so a later clear does not touch a list in use.
    static QHash<TextLayoutKey, QStringList> kept;
    TextLayoutKey key(text, font, width, maxLines);
    if (const auto found = kept.constFind(key); found != kept.cend())
        return found.value();
    if (kept.size() >= 1024)
        kept.clear();
    return kept.insert(std::move(key), layOutLines(text, font, width, maxLines)).value();
}

} // namespace

// The box gives the left edge, top and width; its height does not limit the lines. A caller makes
// room with detailLineCount, passing the same text, font, width and maxLines.
void drawDetailLines(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                     const QColor &color, int maxLines)
{
    const double lineHeight = QFontMetricsF(font).height();
    double y = box.top();
    for (const QString &line : wrappedLines(text, font, box.width(), maxLines)) {
        drawDetailLine(painter, QRectF(box.left(), y, box.width(), lineHeight), line, font, color);
        y += lineHeight;
    }
}

int detailLineCount(const QString &text, const QFont &font, double width, int maxLines)
{
    return int(wrappedLines(text, font, width, maxLines).size());
}

double detailBadgeWidth(const QWidget *context, const QString &text, bool compact)
{
    const QFont font = detailFont(context, compact ? 11 : 12, 800);
    // The font here has no letter spacing, so the 0.3 per character that drawDetailBadge adds is
    // counted separately. A compact badge of 4 characters that measure 24 is 24 + 14 + 1.2 = 39.2
    // wide.
    return QFontMetricsF(font).horizontalAdvance(text) + (compact ? 14 : 20) + text.size() * 0.3;
}

double drawDetailBadge(QPainter &painter, const QWidget *context, QPointF topLeft, const QString &text,
                       const QColor &color, bool compact)
{
    QFont font = detailFont(context, compact ? 11 : 12, 800);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    const double width = detailBadgeWidth(context, text, compact);
    const double height = compact ? 20 : 24;
    const QRectF box(topLeft, QSizeF(width, height));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = color;
    // setAlphaF replaces the colour's alpha, unlike detailColor, so the fill and outline come out
    // equally faint whatever alpha the caller passed.
    fill.setAlphaF(detailIsDark(context) ? 0.14f : 0.10f);
    QColor outline = color;
    outline.setAlphaF(0.22f);
    // The half-unit inset keeps the outline, 1 wide and centred on the edge, inside the box. A
    // radius of half the height rounds the ends fully.
    drawCachedRoundedRect(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), height / 2, fill, QPen(outline, 1));
    drawDetailLine(painter, box, text, font, color, Qt::AlignHCenter);
    painter.restore();
    return width;
}

void drawDetailEmptyState(QPainter &painter, const QWidget *context, const QRectF &box, const QString &message)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawCachedRoundedRect(painter, box, 14, detailTintColor(context));
    painter.setFont(detailFont(context, 13));
    painter.setPen(detailMutedColor(context));
    // Drawn with drawText rather than drawDetailLine because the message may wrap over several
    // lines and is centred both ways.
    painter.drawText(box.adjusted(16, 8, -16, -8), int(Qt::AlignCenter | Qt::TextWordWrap), message);
    painter.restore();
}

void drawDetailTradeButton(QPainter &painter, const QWidget *context, const QRectF &box, bool enabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The flag changes only the look here; the label is dimmed less than the fill so that it stays
    // readable while disabled.
    drawCachedRoundedRect(painter, box, 14, detailColor(detail_colors::tradeFill, enabled ? 1 : 0.38));
    drawDetailLine(painter, box, keyText(QStringLiteral("marketPage_trans")), detailFont(context, 16, 800),
                   detailColor(detail_colors::tradeLabel, enabled ? 1 : 0.6), Qt::AlignHCenter);
    painter.restore();
}

void drawDetailFavoriteGlyph(QPainter &painter, const QWidget *context, const QRectF &box, bool chosen)
{
    // The chosen glyph has one fixed colour in both schemes, while the other follows the theme's
    // text colour.
    if (chosen)
        paintBoxIcon(painter, box, Icon::detailFavoriteFilled, detailColor(detail_colors::down));
    else
        paintBoxIcon(painter, box, Icon::detailFavorite, detailTextColor(context));
}

} // namespace tavrin
