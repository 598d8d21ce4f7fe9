#include "app/quant/ziv/results/result_text_cell.h"

#include <QEvent>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace tavrin {

ResultTextCell::ResultTextCell(int pixelSize, const QColor &colour, QWidget *parent) : QWidget(parent), colour_(colour)
{
    QFont font = this->font();
    font.setPixelSize(pixelSize);
    setFont(font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.setFont(this->font());
}

void ResultTextCell::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    // Line breaks in the text end lines, as they do in a label. The text is
    // shaped once; another width only breaks its lines anew.
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator);
    layout_.setText(shown);
    laidWidth_ = -1;
    unbrokenWidth_ = -1;
    updateGeometry();
    update();
}

void ResultTextCell::layOut(int width) const
{
    width = std::max(width, 1);
    // Laying out shapes the text again: a text that broke only at its own
    // line breaks breaks the same at every width its widest line fits.
    if (width == laidWidth_ || (unbrokenWidth_ >= 0 && width >= unbrokenWidth_))
        return;
    const qreal leading = fontMetrics().leading();
    qreal y = 0;
    qreal widest = 0;
    int lines = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout_.endLayout();
    laidWidth_ = width;
    laidHeight_ = std::max(int(std::ceil(y - leading)), fontMetrics().height());
    unbrokenWidth_ = lines == text_.count(u'\n') + 1 ? int(std::ceil(widest)) : -1;
}

int ResultTextCell::heightForWidth(int width) const
{
    layOut(width);
    return laidHeight_;
}

QSize ResultTextCell::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : fontMetrics().averageCharWidth() * 12;
    return {width, heightForWidth(width)};
}

QSize ResultTextCell::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void ResultTextCell::paintEvent(QPaintEvent *)
{
    layOut(width());
    QPainter painter(this);
    painter.setPen(colour_);
    layout_.draw(&painter, QPointF(0, 0));
}

void ResultTextCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        layout_.setFont(font());
        laidWidth_ = -1;
        unbrokenWidth_ = -1;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
