/*
 * Paints two mirrored columns of price levels with a thin divider between them. setLevels turns
 * the raw levels into display rows and asks for a new layout and a repaint; paintEvent splits the
 * width and calls paintSide once for each column. The size hint and paintSide add up the same
 * design units, so a height changed in one has to be changed in the other. Texts and colours are
 * looked up while painting, not stored.
 */
#include "app/modules/market/widgets/depth_table.h"

#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace tavrin {

namespace {

// Design units of the table.
constexpr double sidePadding = 8;
constexpr double gap = 10;
constexpr double inner = 4;
constexpr double titleHeight = 28;
constexpr double headerHeight = 22;
constexpr double rowHeight = 26;
constexpr double barHeight = 22;

// Scales the alpha the colour already has instead of replacing it: 0.3 on an opaque colour gives
// 0.3, on a half transparent one 0.15.
QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QFont styled(TextStyle style, int weight)
{
    style.fontWeight = weight;
    return style.toFont();
}

// Text wider than the box is cut with an ellipsis on the right, so a narrow column does not spill
// into its neighbour.
void drawLine(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment align, const QFont &font,
              const QColor &color)
{
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

} // namespace

DepthTable::DepthTable(QWidget *parent) : QWidget(parent) {}

void DepthTable::setLevels(QList<MarketQuoteDepthItem> bids, QList<MarketQuoteDepthItem> asks)
{
    bidRows_ = depthSideRows(bids, true);
    askRows_ = depthSideRows(asks, false);
    // The number of rows decides the height, so the layout has to ask for the size again before
    // the repaint is of use.
    updateGeometry();
    update();
}

QSize DepthTable::sizeHint() const
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    // The longer side sets the height. In design units the fixed part is 8 + 28 + 6 + 22 + 4 = 68,
    // so 10 bids and 7 asks need 68 + 10 * 26 = 328.
    const qsizetype rows = std::max(bidRows_.size(), askRows_.size());
    const double height = inner * 2 + titleHeight + 6 + headerHeight + 4 + double(rows) * rowHeight;
    return QSize(int(screen.scaledWidth(393)), int(std::ceil(screen.scaledHeight(height))));
}

QSize DepthTable::minimumSizeHint() const
{
    // The width may shrink to nothing because texts are elided, but the height may not, as rows
    // are not scrolled or dropped here.
    return QSize(0, sizeHint().height());
}

void DepthTable::changeEvent(QEvent *event)
{
    // Colours and translated words are read during painting, so a repaint is enough to pick up a
    // new theme or language.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

void DepthTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ScreenAdapter &screen = ScreenAdapter::instance();
    const double pad = screen.scaledWidth(sidePadding);
    // A gap on each side of a line one pixel wide. At a scale of 1 and a width of 393 this is 21,
    // which leaves (393 - 16 - 21) / 2 = 178 for each column; the clamp below keeps a very narrow
    // widget from getting negative widths.
    const double middle = screen.scaledWidth(gap) * 2 + 1;
    const double sideWidth = std::max(0.0, (width() - pad * 2 - middle) / 2);
    paintSide(painter, QRectF(pad, 0, sideWidth, height()), false);
    paintSide(painter, QRectF(pad + sideWidth + middle, 0, sideWidth, height()), true);

    const double dividerX = pad + sideWidth + screen.scaledWidth(gap);
    const double margin = screen.scaledHeight(gap);
    painter.fillRect(QRectF(dividerX, margin, 1, std::max(0.0, height() - margin * 2)),
                     withAlpha(ColorSchemeExtension::onSurfaceColor(this), 0.12));
}

void DepthTable::paintSide(QPainter &painter, const QRectF &area, bool isBid) const
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    const QColor sideColor = QColor::fromRgba(isBid ? bidColor : askColor);
    const double padX = screen.scaledWidth(inner);
    const QRectF box = area.adjusted(padX, screen.scaledHeight(inner), -padX, 0);

    double y = box.top();
    const QRectF title(box.left(), y, box.width(), screen.scaledHeight(titleHeight));
    drawLine(painter, title, keyText(isBid ? QStringLiteral("marketPage_bidPrice") : QStringLiteral("marketPage_askPrice")),
             Qt::AlignHCenter, styled(TextSchemeExtension::labelMediumTextStyle(this), 600), onSurface);
    y = title.bottom() + screen.scaledHeight(6);

    const QString price = keyText(QStringLiteral("price"));
    const QString quantity = keyText(QStringLiteral("marketPage_qty"));
    const QFont labelFont = styled(TextSchemeExtension::labelSmallTextStyle(this), 500);
    const QRectF header(box.left(), y, box.width(), screen.scaledHeight(headerHeight));
    const QRectF headerLeft(header.left(), y, header.width() / 2, header.height());
    const QRectF headerRight(header.center().x(), y, header.width() / 2, header.height());
    // The two sides mirror each other: bids read price then quantity, asks quantity then price, so
    // both price columns lie next to the divider.
    drawLine(painter, headerLeft, isBid ? price : quantity, Qt::AlignLeft, labelFont, withAlpha(onSurface, 0.6));
    drawLine(painter, headerRight, isBid ? quantity : price, Qt::AlignRight, labelFont, withAlpha(onSurface, 0.6));
    y = header.bottom() + screen.scaledHeight(4);

    const QFont priceFont = styled(TextSchemeExtension::labelSmallTextStyle(this), 600);
    const QFont quantityFont = styled(TextSchemeExtension::bodySmallTextStyle(this), 500);
    const double row = screen.scaledHeight(rowHeight);
    const double bar = screen.scaledHeight(barHeight);
    for (const DepthRow &level : isBid ? bidRows_ : askRows_) {
        if (level.ratio > 0) {
            const double length = box.width() * level.ratio;
            // The bar starts at the outer edge, under the quantity. With a box 150 wide and a
            // ratio of 0.4 it is 60 long, covering the right 60 for a bid and the left 60 for an
            // ask.
            const double left = isBid ? box.right() - length : box.left();
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(sideColor, 0.3));
            painter.drawRoundedRect(QRectF(left, y + (row - bar) / 2, length, bar), 2, 2);
        }
        // Texts are inset once more than the bars, so that they do not touch a bar's end. leftText
        // and rightText come already in the order of their side; just the font and colour are
        // chosen here.
        const QRectF texts = QRectF(box.left(), y, box.width(), row).adjusted(padX, 0, -padX, 0);
        const QRectF leftHalf(texts.left(), y, texts.width() / 2, row);
        const QRectF rightHalf(texts.center().x(), y, texts.width() / 2, row);
        const bool priceLeft = isBid;
        drawLine(painter, leftHalf, level.leftText, Qt::AlignLeft, priceLeft ? priceFont : quantityFont,
                 priceLeft ? sideColor : withAlpha(onSurface, 0.75));
        drawLine(painter, rightHalf, level.rightText, Qt::AlignRight, priceLeft ? quantityFont : priceFont,
                 priceLeft ? withAlpha(onSurface, 0.75) : sideColor);
        y += row;
    }
}

} // namespace tavrin
