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

HistoryRecordHead::HistoryRecordHead(const TradeHistoryItem &item, bool expanded, bool desktop, QWidget *parent)
    : QWidget(parent), item_(item), expanded_(expanded), desktop_(desktop), avatarSide_(desktop ? 34 : 40)
{
    setObjectName(QStringLiteral("historyHead"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    takeStyles();
}

void HistoryRecordHead::measure(Line &line)
{
    // From the kept lines the paint draws, so each text is shaped once,
    // and the tickers and names a page repeats are shaped once for it.
    line.advance = shapedLineWidth(line.text, line.font);
    line.width = int(std::ceil(line.advance));
    line.height = int(std::ceil(QFontMetricsF(line.font).height()));
}

void HistoryRecordHead::takeStyles()
{
    const auto line = [this](QString text, const TextStyle &style) {
        Line made{std::move(text), style.toFont(),
                  style.color ? QColor::fromRgba(*style.color) : palette().color(QPalette::WindowText)};
        measure(made);
        return made;
    };
    QFont avatarFont = font();
    avatarFont.setPixelSize(11);
    avatarFont.setWeight(QFont::Bold);
    avatar_ = Line{historyAvatarText(item_.ticker), avatarFont, QColor(Qt::white)};
    measure(avatar_);
    avatarFill_ = QColor::fromRgba(historyAvatarColour(item_.ticker));
    const TextStyle muted = tradeMutedStyle(this);
    side_.reset();
    if (desktop_) {
        TextStyle sideStyle = TextSchemeExtension::labelSmallTextStyle(this);
        sideStyle.fontWeight = 700;
        sideStyle.color = item_.isBuy ? UpDownNumWidget::riseColor : UpDownNumWidget::fallColor;
        side_ = line(tradeKey(item_.isBuy ? "buy" : "sell"), sideStyle);
    }
    TextStyle tickerStyle = TextSchemeExtension::titleSmallTextStyle(this);
    tickerStyle.fontWeight = 700;
    ticker_ = line(item_.ticker, tickerStyle);
    subtitle_ = line(!item_.fullName.isEmpty() ? item_.fullName : !item_.market.isEmpty() ? item_.market : QStringLiteral("--"),
                     muted);
    TextStyle result = TextSchemeExtension::titleSmallTextStyle(this);
    result.fontWeight = 700;
    result.color = historyResultColour(item_.lossProfit);
    result_ = line(formatTransferCurrency(item_.lossProfit), result);
    when_ = line(historyHeaderDate(item_.closeTime), muted);
    mark_ = line(expanded_ ? QStringLiteral("▴") : QStringLiteral("▾"), muted);
    updateGeometry();
    update();
}

int HistoryRecordHead::spacing(bool vertical) const
{
    return std::max(0, style()->pixelMetric(vertical ? QStyle::PM_LayoutVerticalSpacing : QStyle::PM_LayoutHorizontalSpacing,
                                            nullptr, this));
}

int HistoryRecordHead::namesHeight() const
{
    const int first = std::max(ticker_.height, side_ ? side_->height : 0);
    return first + spacing(true) + subtitle_.height;
}

int HistoryRecordHead::rightHeight() const { return result_.height + spacing(true) + when_.height; }

QSize HistoryRecordHead::sizeHint() const
{
    const int across = spacing(false);
    const int names = (side_ ? side_->width + across : 0) + std::max(ticker_.width, 0);
    const int width = avatarSide_ + across + std::max(names, subtitle_.width) + across
                      + std::max(result_.width, when_.width) + across + mark_.width;
    return {width, std::max({avatarSide_, namesHeight(), rightHeight(), mark_.height})};
}

QSize HistoryRecordHead::minimumSizeHint() const
{
    const int across = spacing(false);
    return {avatarSide_ + across + std::max(result_.width, when_.width) + across + mark_.width, sizeHint().height()};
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
    const int across = spacing(false);
    const int down = spacing(true);
    const int h = height();
    const auto draw = [&painter](const Line &line, const QRectF &box, Qt::Alignment alignment) {
        painter.setFont(line.font);
        painter.setPen(line.colour);
        if (line.width > box.width() || alignment == Qt::AlignCenter) {
            drawShapedLine(painter, box, line.text, alignment);
            return;
        }
        // A line that fits is drawn as measured, at the box's side.
        const double x = alignment & Qt::AlignRight ? box.right() - line.advance : box.left();
        drawShapedLineAt(painter, QPointF(x, box.top() + (box.height() - line.height) / 2), line.text);
    };
    // The avatar: the ticker's colour and its first letters.
    const QRectF avatar(0, (h - avatarSide_) / 2, avatarSide_, avatarSide_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(avatarFill_);
    painter.drawRoundedRect(avatar, 10, 10);
    draw(avatar_, avatar, Qt::AlignCenter);
    // From the right: the expand mark, then the result over the time.
    const int markX = width() - mark_.width;
    draw(mark_, QRectF(markX, 0, mark_.width, h), Qt::AlignLeft);
    const int rightWidth = std::max(result_.width, when_.width);
    const int rightX = markX - across - rightWidth;
    const int rightTop = (h - rightHeight()) / 2;
    draw(result_, QRectF(rightX, rightTop, rightWidth, result_.height), Qt::AlignRight);
    draw(when_, QRectF(rightX, rightTop + result_.height + down, rightWidth, when_.height), Qt::AlignRight);
    // The names fill what is left, cut short when it is narrow.
    const int namesX = avatarSide_ + across;
    const int namesWidth = std::max(0, rightX - across - namesX);
    const int firstHeight = std::max(ticker_.height, side_ ? side_->height : 0);
    const int namesTop = (h - namesHeight()) / 2;
    int tickerX = namesX;
    if (side_) {
        draw(*side_, QRectF(namesX, namesTop, std::min(side_->width, namesWidth), firstHeight), Qt::AlignLeft);
        tickerX += side_->width + across;
    }
    draw(ticker_, QRectF(tickerX, namesTop, std::max(0, namesX + namesWidth - tickerX), firstHeight), Qt::AlignLeft);
    draw(subtitle_, QRectF(namesX, namesTop + firstHeight + down, namesWidth, subtitle_.height), Qt::AlignLeft);
}

} // namespace tavrin
