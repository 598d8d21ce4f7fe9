/*
 * Paints one antialiased ellipse over the whole widget, which is fixed to equal width and height
 * and so shows a circle.
 */
#include "app/modules/kyc/views/kyc_dot.h"

#include <QPainter>

namespace tavrin {

KycDot::KycDot(QColor colour, int side, QWidget *parent) : QWidget(parent), colour_(colour)
{
    setFixedSize(side, side);
}

void KycDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()));
}

} // namespace tavrin
