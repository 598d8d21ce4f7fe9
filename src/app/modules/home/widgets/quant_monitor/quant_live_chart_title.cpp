#include "app/modules/home/widgets/quant_monitor/quant_live_chart_title.h"

#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace tavrin {

namespace {

// The top and baseline of one line of the text as the label draws it in a
// line of `step` pixels.
qreal liveTitleBaseline(const QString &text, const QFont &font, int step)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(std::numeric_limits<int>::max() / 256);
    layout.endLayout();
    if (!line.isValid())
        return 0;
    return (step - line.height()) / 2 + line.ascent();
}

} // namespace

QuantLiveChartTitle::QuantLiveChartTitle(QWidget *parent) : QWidget(parent)
{
    head_ = new ElidedTextLabel(1, this);
    head_->setObjectName(QStringLiteral("quant-live-chart-title-head"));
    price_ = new ElidedTextLabel(1, this);
    price_->setObjectName(QStringLiteral("quant-live-chart-title-price"));
    setTextFont(font());
}

void QuantLiveChartTitle::setTexts(const QString &head, const QString &price)
{
    const bool headChanged = head != head_->text();
    const bool priceWider = price_->text().size() != price.size();
    head_->setText(head);
    price_->setText(price);
    if (headChanged)
        measureHead();
    if (headChanged || priceWider) {
        updateGeometry();
        place();
    } else if (price_->isHidden() != price.isEmpty()) {
        place();
    }
}

QString QuantLiveChartTitle::text() const { return head_->text() + price_->text(); }

QString QuantLiveChartTitle::shownPrice() const { return price_->isVisible() ? price_->shownLines().join(QString()) : QString(); }

void QuantLiveChartTitle::setTextFont(const QFont &font)
{
    font_ = font;
    head_->setTextFont(font);
    price_->setTextFont(font);
    measureHead();
    updateGeometry();
    place();
}

void QuantLiveChartTitle::setTextColor(const QColor &color)
{
    head_->setTextColor(color);
    price_->setTextColor(color);
}

void QuantLiveChartTitle::measureHead()
{
    // Whole pixels, at least the head's own width: the head is not cut
    // while the title has room for it.
    headAdvance_ = int(std::ceil(QFontMetricsF(font_).horizontalAdvance(head_->text())));
    const int step = head_->sizeHint().height();
    const qreal headBaseline = liveTitleBaseline(head_->text(), font_, step);
    const qreal figuresBaseline = liveTitleBaseline(QStringLiteral("0"), font_, step);
    // Glyphs stand on whole rows: the baselines are compared as drawn.
    priceDrop_ = head_->text().isEmpty() ? 0 : qRound(headBaseline) - qRound(figuresBaseline);
}

QSize QuantLiveChartTitle::sizeHint() const
{
    const QSize head = head_->sizeHint();
    const QSize price = price_->sizeHint();
    return {price_->text().isEmpty() ? head.width() : headAdvance_ + price.width(), std::max(head.height(), price.height())};
}

QSize QuantLiveChartTitle::minimumSizeHint() const { return head_->minimumSizeHint(); }

void QuantLiveChartTitle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void QuantLiveChartTitle::place()
{
    // The price takes what the head leaves, and shows only when at least
    // its ellipsis fits.
    const int room = width() - headAdvance_;
    const bool priceShown = !price_->text().isEmpty() && room >= price_->minimumSizeHint().width();
    head_->setGeometry(0, 0, priceShown ? headAdvance_ : width(), height());
    price_->setVisible(priceShown);
    if (priceShown)
        price_->setGeometry(headAdvance_, priceDrop_, room, height());
}

} // namespace tavrin
