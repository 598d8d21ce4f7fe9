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
}

void ResultTextCell::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    laidWidth_ = -1;
    updateGeometry();
    update();
}

void ResultTextCell::layOut(int width) const
{
    width = std::max(width, 1);
    if (width == laidWidth_)
        return;
    // Line breaks in the text end lines, as they do in a label.
    QString shown = text_;
    shown.replace(u'\n', QChar::LineSeparator);
    layout_.setText(shown);
    layout_.setFont(font());
    const qreal leading = fontMetrics().leading();
    qreal y = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
    }
    layout_.endLayout();
    laidWidth_ = width;
    laidHeight_ = std::max(int(std::ceil(y - leading)), fontMetrics().height());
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
    painter.setClipRect(rect());
    layout_.draw(&painter, QPointF(0, 0));
}

void ResultTextCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        laidWidth_ = -1;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
