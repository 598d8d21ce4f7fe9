#include "app/modules/home/widgets/bars/bottom_bar_quote_item.h"

#include "app/modules/home/widgets/bars/full_desktop_bottom_status_bar.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/layout/replace_widget_later.h"
#include "app/widgets/theme/text_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int fontSize = 12;

FinancialAnimatedNumberOptions numberOptions(std::optional<TextStyle> style)
{
    return {.style = std::move(style), .translate = false, .duration = std::chrono::milliseconds(240)};
}

} // namespace

BottomBarQuoteItem::BottomBarQuoteItem(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    price_ = new FinancialAnimatedNumber(QString(), numberOptions(std::nullopt), {}, this);
    percent_ = new FinancialAnimatedNumber(QString(), numberOptions(std::nullopt), {}, this);
    row->addWidget(label_);
    row->addWidget(price_);
    row->addWidget(percent_);
    restyle();
}

void BottomBarQuoteItem::setQuote(const BottomBarQuote &quote, bool first)
{
    // The bar hands every item its quote on each tick of any of them: the
    // item paints only its separator, and only a new place in the strip
    // changes that; the numbers repaint themselves when they change.
    const bool colourChanged = quote.isUp != quote_.isUp;
    const bool placeChanged = first != first_;
    quote_ = quote;
    first_ = first;
    label_->setText(quote.name.value_or(quote.ticker));
    if (colourChanged)
        restyle();
    price_->setValue(quote.price, quote.ticker);
    percent_->setValue(quote.percent, quote.ticker);
    if (placeChanged)
        update();
}

void BottomBarQuoteItem::restyle()
{
    const double scale = textScaleOf(this);
    QFont font = label_->font();
    font.setPixelSize(qRound(fontSize * scale));
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(FullDesktopPalette::muted(this).name(QColor::HexArgb)));
    QFont numbers = font;
    numbers.setWeight(QFont::DemiBold);
    price_->setFont(numbers);
    // The change takes its colour from the style, which a number keeps from
    // its start: a new one takes over the value on screen and rolls on.
    TextStyle style;
    style.fontFamily = numbers.family();
    style.fontWeight = 600;
    style.fontSize = qRound(fontSize * scale);
    style.color = FullDesktopBottomStatusBar::percentColor(quote_.isUp, this).rgba();
    auto *next = new FinancialAnimatedNumber(percent_ ? percent_->text() : QString(), numberOptions(style),
                                             quote_.ticker, this);
    if (percent_) {
        replaceWidgetLater(*layout(), percent_, next);
    }
    percent_ = next;
    updateGeometry();
}

void BottomBarQuoteItem::paintEvent(QPaintEvent *)
{
    if (first_)
        return;
    QPainter painter(this);
    const int inset = height() / 4;
    painter.fillRect(QRect(0, inset, 1, height() - 2 * inset), FullDesktopPalette::line(this));
}

} // namespace tavrin
