/*
 * Draws the header row of a closed trade's card as painted text. HistoryHeadStyle gathers fonts,
 * colours and spacings from a widget, HistoryRecordLines measures one trade's texts with it, and
 * paint lays them out, the names taking what the avatar and the right column leave.
 * HistoryRecordHead wraps the same lines in a widget and builds them again after a font, palette
 * or style change. The lines hold copies of the fonts and spacings, so a changed style reaches
 * them only when they are made anew.
 */
#include "app/modules/trade/history/views/history_record_head.h"

#include "app/modules/trade/history/views/history_page.h"
#include "app/modules/trade/views/trade_text.h"

#include "app/utils/format/amount_format.h"
#include "app/widgets/numbers/up_down_num_widget.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Rounded up, so a font 15.2 px high gets a 16 px line and no row is a fraction too short for its
// text.
int lineHeight(const QFont &font) { return int(std::ceil(QFontMetricsF(font).height())); }

HistoryHeadStyle::Font fontOf(const TextStyle &style, const QWidget &context)
{
    QFont font = style.toFont();
    return {font, style.color ? QColor::fromRgba(*style.color) : context.palette().color(QPalette::WindowText),
            lineHeight(font)};
}

// A style may answer -1 for a layout spacing when it has no single value for it. That becomes 0,
// so lines and columns are not pulled over each other.
int spacingOf(const QWidget &context, QStyle::PixelMetric metric)
{
    return std::max(0, context.style()->pixelMetric(metric, nullptr, &context));
}

int avatarSideOf(bool desktop) { return desktop ? 34 : 40; }

} // namespace

// Everything is read from the widget here and no reference to it is kept, so the values stay as
// they were until a new style is built.
HistoryHeadStyle::HistoryHeadStyle(const QWidget &context)
    : across(spacingOf(context, QStyle::PM_LayoutHorizontalSpacing)),
      down(spacingOf(context, QStyle::PM_LayoutVerticalSpacing))
{
    QFont avatarFont = context.font();
    avatarFont.setPixelSize(11);
    avatarFont.setWeight(QFont::Bold);
    avatar = {avatarFont, QColor(Qt::white), lineHeight(avatarFont)};
    TextStyle sideStyle = TextSchemeExtension::labelSmallTextStyle(&context);
    sideStyle.fontWeight = 700;
    side = fontOf(sideStyle, context);
    TextStyle tickerStyle = TextSchemeExtension::titleSmallTextStyle(&context);
    tickerStyle.fontWeight = 700;
    ticker = fontOf(tickerStyle, context);
    // The result shares the ticker's font; its colour is the record's own.
    result = ticker;
    muted = fontOf(tradeMutedStyle(&context), context);
}

// Gives the same height as HistoryRecordLines::sizeHint: the two must change together, or the
// list's rows and an expanded header would differ. With ticker and result 20, side and muted 16
// and down 6, both columns come to 20 + 6 + 16 = 42, which beats an avatar of 34 or 40.
int HistoryHeadStyle::height(bool desktop) const
{
    const int names = std::max(ticker.height, desktop ? side.height : 0) + down + muted.height;
    return std::max({avatarSideOf(desktop), names, result.height + down + muted.height, muted.height});
}

HistoryRecordLines::Line HistoryRecordLines::measured(QString text, const HistoryHeadStyle::Font &style)
{
    // From the kept lines the paint draws, so each text is shaped once,
    // and the tickers and names a page repeats are shaped once for it.
    Line line{std::move(text), style.font, style.colour};
    line.advance = shapedLineWidth(line.text, line.font);
    // The exact advance places right-aligned text, while layout counts whole pixels: 41.3 becomes
    // 42, so the line still fits a box made from its width.
    line.width = int(std::ceil(line.advance));
    line.height = style.height;
    return line;
}

// The subtitle is the full name, else the market, else two dashes. Off desktop side_ stays empty,
// and sizes and painting then leave out both the side and its gap.
HistoryRecordLines::HistoryRecordLines(const TradeHistoryItem &item, bool expanded, bool desktop,
                                       const HistoryHeadStyle &style)
    : across_(style.across), down_(style.down), avatarSide_(avatarSideOf(desktop)),
      avatarFill_(QColor::fromRgba(historyAvatarColour(item.ticker))), avatar_(measured(historyAvatarText(item.ticker), style.avatar)),
      ticker_(measured(item.ticker, style.ticker)),
      subtitle_(measured(!item.fullName.isEmpty() ? item.fullName : !item.market.isEmpty() ? item.market : QStringLiteral("--"),
                         style.muted)),
      result_(measured(formatTransferCurrency(item.lossProfit.amount()), style.result)),
      when_(measured(historyHeaderDate(item.closeTime), style.muted)),
      mark_(measured(expanded ? QStringLiteral("▴") : QStringLiteral("▾"), style.muted))
{
    result_.colour = QColor::fromRgba(historyResultColour(item.lossProfit.amount()));
    if (desktop) {
        side_ = measured(tradeKey(item.isBuy ? "buy" : "sell"), style.side);
        side_->colour = QColor::fromRgba(item.isBuy ? UpDownNumWidget::riseColor : UpDownNumWidget::fallColor);
    }
}

int HistoryRecordLines::namesHeight() const
{
    const int first = std::max(ticker_.height, side_ ? side_->height : 0);
    return first + down_ + subtitle_.height;
}

int HistoryRecordLines::rightHeight() const { return result_.height + down_ + when_.height; }

QSize HistoryRecordLines::sizeHint() const
{
    const int names = (side_ ? side_->width + across_ : 0) + std::max(ticker_.width, 0);
    const int width = avatarSide_ + across_ + std::max(names, subtitle_.width) + across_
                      + std::max(result_.width, when_.width) + across_ + mark_.width;
    return {width, std::max({avatarSide_, namesHeight(), rightHeight(), mark_.height})};
}

// The names column is left out, since paint can cut it down to nothing; the avatar, result, time
// and mark keep their full width.
QSize HistoryRecordLines::minimumSizeHint() const
{
    return {avatarSide_ + across_ + std::max(result_.width, when_.width) + across_ + mark_.width, sizeHint().height()};
}

void HistoryRecordLines::paint(QPainter &painter, const QRect &box) const
{
    const int h = box.height();
    const auto draw = [&painter](const Line &line, const QRectF &at, Qt::Alignment alignment) {
        painter.setFont(line.font);
        painter.setPen(line.colour);
        // A line too wide for its box is handed over with the box, as is the centred avatar text;
        // the others need only a start point.
        if (line.width > at.width() || alignment == Qt::AlignCenter) {
            drawShapedLine(painter, at, line.text, alignment);
            return;
        }
        // A line that fits is drawn as measured, at the box's side.
        const double x = alignment & Qt::AlignRight ? at.right() - line.advance : at.left();
        drawShapedLineAt(painter, QPointF(x, at.top() + (at.height() - line.height) / 2), line.text);
    };
    painter.save();
    painter.translate(box.topLeft());
    // The avatar: the ticker's colour and its first letters.
    const QRectF avatar(0, (h - avatarSide_) / 2, avatarSide_, avatarSide_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(avatarFill_);
    painter.drawRoundedRect(avatar, 10, 10);
    draw(avatar_, avatar, Qt::AlignCenter);
    // From the right: the expand mark, then the result over the time.
    const int markX = box.width() - mark_.width;
    draw(mark_, QRectF(markX, 0, mark_.width, h), Qt::AlignLeft);
    const int rightWidth = std::max(result_.width, when_.width);
    // In a box 300 wide with a mark of 10, a right column of 80, gaps of 6 and the 34 avatar,
    // markX is 290, rightX 204 and namesX 40, which leaves namesWidth 158. A side 30 wide then
    // puts the ticker at 76 with 122 left for it.
    const int rightX = markX - across_ - rightWidth;
    const int rightTop = (h - rightHeight()) / 2;
    draw(result_, QRectF(rightX, rightTop, rightWidth, result_.height), Qt::AlignRight);
    draw(when_, QRectF(rightX, rightTop + result_.height + down_, rightWidth, when_.height), Qt::AlignRight);
    // The names fill what is left, cut short when it is narrow.
    const int namesX = avatarSide_ + across_;
    const int namesWidth = std::max(0, rightX - across_ - namesX);
    const int firstHeight = std::max(ticker_.height, side_ ? side_->height : 0);
    const int namesTop = (h - namesHeight()) / 2;
    int tickerX = namesX;
    if (side_) {
        draw(*side_, QRectF(namesX, namesTop, std::min(side_->width, namesWidth), firstHeight), Qt::AlignLeft);
        tickerX += side_->width + across_;
    }
    draw(ticker_, QRectF(tickerX, namesTop, std::max(0, namesX + namesWidth - tickerX), firstHeight), Qt::AlignLeft);
    draw(subtitle_, QRectF(namesX, namesTop + firstHeight + down_, namesWidth, subtitle_.height), Qt::AlignLeft);
    painter.restore();
}

HistoryRecordHead::HistoryRecordHead(const TradeHistoryItem &item, bool expanded, bool desktop, QWidget *parent)
    : QWidget(parent), item_(item), expanded_(expanded), desktop_(desktop)
{
    setObjectName(QStringLiteral("historyHead"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    takeStyles();
}

// lines_ is built from style_, so the style comes first. The constructor ends with this call
// because the size hints and paintEvent read lines_ and need it filled.
void HistoryRecordHead::takeStyles()
{
    lines_.reset();
    style_.emplace(*this);
    lines_.emplace(item_, expanded_, desktop_, *style_);
    updateGeometry();
    update();
}

void HistoryRecordHead::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        takeStyles();
}

void HistoryRecordHead::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    lines_->paint(painter, rect());
}

} // namespace tavrin
