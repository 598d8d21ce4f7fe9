/*
 * Draws a 270 degree arc whose start angle a repeating clock timer moves on. The timer lives from
 * the show event to the hide event, so a hidden ring asks for no repaints, and the angle is kept
 * for the next showing.
 */
#include "app/widgets/containers/progress_ring.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// Degrees per tick: 30 ticks of 33 ms make a full turn in about a second.
constexpr int kStep = 12;

} // namespace

ProgressRing::ProgressRing(QWidget *parent) : ProgressRing(Look{}, parent) {}

ProgressRing::ProgressRing(Look look, QWidget *parent) : QWidget(parent), look_(std::move(look))
{
    setFixedSize(look_.diameter, look_.diameter);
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
    const QColor color = look_.color ? look_.color(this) : ColorSchemeExtension::primaryColor(this);
    const qreal stroke = look_.stroke;
    QPen pen(color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The pen reaches half its width to either side of the line; insetting by the whole stroke
    // keeps the arc inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    // Qt counts arcs in sixteenths of a degree, anticlockwise, so the negated angle turns the ring
    // clockwise.
    painter.drawArc(ring, -angle_ * 16, 270 * 16);
}

QWidget *centredProgressRing(ProgressRing::Look look, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(new ProgressRing(std::move(look), box), 0, Qt::AlignCenter);
    column->addStretch(1);
    return box;
}

} // namespace tavrin
