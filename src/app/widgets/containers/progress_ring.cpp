#include "app/widgets/containers/progress_ring.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr int kStroke = 4;
constexpr int kStep = 12;

} // namespace

ProgressRing::ProgressRing(QWidget *parent) : QWidget(parent)
{
    setFixedSize(diameter, diameter);
}

void ProgressRing::showEvent(QShowEvent *event)
{
    spin_ = Clock::current().repeating(33ms, [this] {
        angle_ = (angle_ + kStep) % 360;
        update();
    });
    QWidget::showEvent(event);
}

void ProgressRing::hideEvent(QHideEvent *event)
{
    spin_.cancel();
    QWidget::hideEvent(event);
}

void ProgressRing::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ColorSchemeExtension::primaryColor(this), kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF ring = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    painter.drawArc(ring, -angle_ * 16, 270 * 16);
}

} // namespace tavrin
