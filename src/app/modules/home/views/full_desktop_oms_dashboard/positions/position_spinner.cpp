/*
 * Paints a three-quarter arc that makes one turn every 900 ms for as long as the widget lives. The
 * animation only asks for repaints; paintEvent() reads the current angle from it.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_spinner.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tavrin {

PositionSpinner::PositionSpinner(int size, double stroke, QWidget *parent)
    : QWidget(parent), stroke_(stroke), turn_(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    turn_->setStartValue(0);
    turn_->setEndValue(360);
    turn_->setDuration(900);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    turn_->start();
}

void PositionSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(TradeDeskPalette::accent(this), stroke_);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the pen lies outside the arc's path, so a stroke of 2 needs an inset of 1.5 to stay
    // unclipped.
    const qreal inset = stroke_ / 2 + 0.5;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Angles are in sixteenths of a degree, and the negative start turns the arc clockwise.
    painter.drawArc(box, -turn_->currentValue().toInt() * 16, 270 * 16);
}

} // namespace tavrin
