/*
 * Stacks equal blocks over the widget's full width and has its Shimmer paint each one; the show
 * and hide events switch the sweep on and off.
 */
#include "app/widgets/shimmer/shimmer_box.h"

#include <QPainter>

#include <algorithm>

namespace tavrin {

ShimmerBox::ShimmerBox(QWidget *parent) : ShimmerBox(Look{}, parent) {}

ShimmerBox::ShimmerBox(Look look, QWidget *parent) : QWidget(parent), look_(look)
{
    // At least one block, since paintEvent divides by the count.
    look_.blocks = std::max(1, look_.blocks);
}

QSize ShimmerBox::sizeHint() const
{
    // With blockHeight 0 only the gaps count: three blocks with gap 12 hint 24.
    return QSize(width(), int(look_.blockHeight * look_.blocks + look_.gap * (look_.blocks - 1)));
}

void ShimmerBox::showEvent(QShowEvent *event)
{
    shimmer_.setRunning(true);
    QWidget::showEvent(event);
}

void ShimmerBox::hideEvent(QHideEvent *event)
{
    shimmer_.setRunning(false);
    QWidget::hideEvent(event);
}

void ShimmerBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two blocks sharing a height of 112 with gap 12 get 50 each, at y = 0 and 62.
    const double block = look_.blockHeight > 0 ? look_.blockHeight
                                               : (height() - look_.gap * (look_.blocks - 1)) / look_.blocks;
    for (int i = 0; i < look_.blocks; ++i)
        shimmer_.paintBlock(painter, QRectF(0, i * (block + look_.gap), width(), block), look_.radius);
}

} // namespace tavrin
