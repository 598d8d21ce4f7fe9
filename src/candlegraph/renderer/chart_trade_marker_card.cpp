/*
 * Lays out, places and paints the detail card of a trade marker. The text is laid out first,
 * because its size decides the card's size, and the card's size decides whether it goes above or
 * below the marker and where its pointer sits. Painting then runs from back to front: leader line,
 * shadow, card, pointer, text. The placement is a pure calculation that can be used without a
 * painter, and the painter's state is restored at the end.
 */
#include "candlegraph/renderer/chart_trade_marker_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "candlegraph/renderer/chart_stroke.h"
#include "theme/roles/chart_role_colors.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr quint32 kCardFill = kChartRoles.markerCard;
constexpr quint32 kTextColor = kChartRoles.markerCardText;
constexpr quint32 kLineCloseColor = kChartRoles.markerCardCloseLine;
constexpr double kBaseFontSize = 11;
constexpr double kLineHeight = 1.35;
constexpr double kRadius = 6;

QColor withOpacity(quint32 color, double opacity) { return QColor::fromRgba(scaledAlpha(color, opacity)); }

// The card's fill: the dark base a little towards the marker's colour.
QColor mixedFill(quint32 markerColor)
{
    const QColor base = QColor::fromRgba(kCardFill);
    const QColor tint = QColor::fromRgba(markerColor);
    // Each channel moves 3.5 percent of the way: base 20 and tint 220 give 27. The marker's alpha
    // is not used, so the fill is opaque.
    const auto mix = [](int a, int b) { return qRound(a + (b - a) * 0.035); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()), mix(base.blue(), tint.blue()));
}

QTextCharFormat formatOf(const QFont &font, quint32 color)
{
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(QColor::fromRgba(color));
    return format;
}

// The card's text, laid out line by line within the width.
class CardText {
public:
    CardText(const ChartTradeMarker &marker, std::optional<double> lineClose, const QFont &baseFont,
             double maxWidth)
    {
        QFont base = baseFont;
        base.setPixelSize(static_cast<int>(kBaseFontSize));
        QFont title = base;
        title.setWeight(QFont::DemiBold);
        QFont small = base;
        small.setPixelSize(10);
        QList<QTextLayout::FormatRange> ranges;
        QString text;
        // The range is recorded before the text grows, because its start is the text's length so
        // far. The ranges therefore follow each other without gaps.
        const auto append = [&](const QString &part, const QTextCharFormat &format) {
            ranges.append({static_cast<int>(text.size()), static_cast<int>(part.size()), format});
            text += part;
        };
        const QString lineBreak(QChar::LineSeparator);
        // The hosts break their texts with newlines.
        const auto lines = [&lineBreak](QString part) { return part.replace(QLatin1Char('\n'), lineBreak); };
        append(fullDesktopText(marker.isBuy ? QStringLiteral("买入") : QStringLiteral("卖出")) + lineBreak,
               formatOf(title, kTextColor));
        // A missing detail adds nothing, but the title has already ended its line and later parts
        // begin with their own break, so an empty row stays before them.
        append(lines(marker.detail.value_or(QString())), formatOf(base, kTextColor));
        // The comparison is exact while the text shows two decimals, so a close that differs only
        // in the third decimal still gets its row.
        if (lineClose && *lineClose != marker.price)
            append(lineBreak + fullDesktopText(QStringLiteral("折线收盘")) + QLatin1Char(' ') +
                       QString::number(*lineClose, 'f', 2),
                   formatOf(small, kLineCloseColor));
        if (marker.note)
            append(lineBreak + lines(*marker.note), formatOf(base, marker.color));
        layout_.setText(text);
        layout_.setFont(base);
        layout_.setFormats(ranges);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        // A word wider than the card is broken anywhere, so long unspaced text still wraps.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout_.setTextOption(option);
        layout_.beginLayout();
        double y = 0;
        const double minimumLine = kBaseFontSize * kLineHeight;
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            // The width has to be set before the line's height and natural width are read, since
            // it decides which text the line holds.
            line.setLineWidth(maxWidth);
            // Lines are at least 11 * 1.35 = 14.85 high. A line of height 13 is moved down by
            // 0.925 to sit in the middle of its row; a taller one keeps its own height.
            line.setPosition(QPointF(0, y + std::max(0.0, (minimumLine - line.height()) / 2)));
            y += std::max(line.height(), minimumLine);
            // The natural width lets a short text have a card narrower than maxWidth.
            width_ = std::max(width_, line.naturalTextWidth());
        }
        layout_.endLayout();
        height_ = y;
    }

    QSizeF size() const { return {std::ceil(width_), std::ceil(height_)}; }
    void draw(QPainter &canvas, QPointF topLeft) const { layout_.draw(&canvas, topLeft); }

private:
    QTextLayout layout_;
    double width_ = 0;
    double height_ = 0;
};

} // namespace

TradeMarkerCardPlacement tradeMarkerCardPlacement(QPointF point, QSizeF cardSize, const QRectF &mainRect)
{
    const double w = cardSize.width();
    const double h = cardSize.height();
    double top = point.y() - h - 30;
    // With the pane's top at 0, a point at y = 60 and a card 50 high give top = -20, so the card
    // goes below, at 95.
    if (top < mainRect.top() + 5)
        top = point.y() + 35;
    double left = point.x() - w / 2;
    // The upper bound is never allowed under the lower one, as std::clamp requires; a card too
    // large for the pane is aligned to its left and top margins.
    left = std::clamp(left, mainRect.left() + 5, std::max(mainRect.left() + 5, mainRect.right() - w - 5));
    top = std::clamp(top, mainRect.top() + 5, std::max(mainRect.top() + 5, mainRect.bottom() - h - 5));
    const QRectF card(left, top, w, h);
    // The tip follows the point but stays 10 inside the card's sides, so its base, 5 to either
    // side, stays on the card's edge.
    const double tipX = std::max(card.left() + 10, std::min(point.x(), card.right() - 10));
    TradeMarkerCardPlacement placement{card, {}, {}, {}};
    // Decided from the final position, because the clamp on top may have moved the card after the
    // side was chosen.
    if (card.center().y() < point.y()) {
        placement.tip = QPointF(tipX, card.bottom() + 7);
        placement.baseLeft = QPointF(tipX - 5, card.bottom());
        placement.baseRight = QPointF(tipX + 5, card.bottom());
    } else {
        placement.tip = QPointF(tipX, card.top() - 7);
        placement.baseLeft = QPointF(tipX - 5, card.top());
        placement.baseRight = QPointF(tipX + 5, card.top());
    }
    return placement;
}

void drawTradeMarkerCard(QPainter &canvas, const ChartTradeMarker &marker, QPointF point,
                         std::optional<double> lineClose, const QFont &baseFont, const QRectF &mainRect)
{
    // The 28 is the card's horizontal padding of 18 plus a margin of 5 on both sides. A pane 150
    // wide allows 122 of text and thus a card of 140. The minimum of 40 wins in very narrow panes.
    const double maxWidth = std::clamp(mainRect.width() - 28, 40.0, 180.0);
    const CardText text(marker, lineClose, baseFont, maxWidth);
    const QSizeF textSize = text.size();
    // The additions are twice the text's offset of 9 and 7 used when it is drawn below; change
    // them together.
    const TradeMarkerCardPlacement placement =
        tradeMarkerCardPlacement(point, QSizeF(textSize.width() + 18, textSize.height() + 14), mainRect);
    const QRectF &card = placement.card;

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(withOpacity(marker.color, 0.5), 1));
    canvas.drawLine(placement.tip, point);

    // A soft shadow under the card, deepest at its lower edge.
    canvas.setPen(Qt::NoPen);
    QColor shadow = QColor::fromRgba(kChartRoles.markerCardShadow);
    // The widest and faintest layer comes first, with alphas 26, 34 and 51. Each is shifted down
    // by its step, so the layers build up below the card.
    for (int step = 3; step >= 1; --step) {
        shadow.setAlpha(qRound(255 * 0.4 / (step + 1)));
        canvas.setBrush(shadow);
        canvas.drawRoundedRect(card.translated(0, step).adjusted(-step * 0.5, 0, step * 0.5, 0), kRadius, kRadius);
    }
    const QPen border(withOpacity(marker.color, 0.75), 1);
    canvas.setBrush(mixedFill(marker.color));
    canvas.setPen(border);
    canvas.drawRoundedRect(card, kRadius, kRadius);

    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(kCardFill));
    // Filled without a pen, and only the two slanted sides are stroked afterwards, so the pointer
    // adds no line of its own along the card's edge.
    canvas.drawPolygon(QPolygonF({placement.baseLeft, placement.tip, placement.baseRight}));
    canvas.setPen(border);
    canvas.drawLine(placement.baseLeft, placement.tip);
    canvas.drawLine(placement.tip, placement.baseRight);

    text.draw(canvas, card.topLeft() + QPointF(9, 7));
    canvas.restore();
}

} // namespace tavrin
