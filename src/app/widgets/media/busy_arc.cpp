/*
 * Draws three quarters of a circle and turns it by 12 degrees every 16 ms, a full turn in 30
 * ticks. The timer starts on show and is cancelled on hide, so a hidden arc asks for no repaints.
 */
#include "app/widgets/media/busy_arc.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr int kSide = 40;
constexpr int kStroke = 4;
constexpr int kStepDegrees = 12;

} // namespace

BusyArc::BusyArc(QWidget *parent) : QWidget(parent) { setFixedSize(kSide, kSide); }

void BusyArc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorSchemeExtension::primaryColor(this), kStroke, Qt::SolidLine, Qt::RoundCap));
    const QRectF box = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise, so the minus makes the arc
    // turn clockwise: angle 12 starts at -192.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}

void BusyArc::showEvent(QShowEvent *event)
{
    spin_ = Clock::current().repeating(16ms, [this] {
        angle_ = (angle_ + kStepDegrees) % 360;
        update();
    });
    QWidget::showEvent(event);
}

void BusyArc::hideEvent(QHideEvent *event)
{
    spin_.cancel();
    QWidget::hideEvent(event);
}

} // namespace tavrin
