/*
 * Paints two small gauges: a bar filled to a fraction from 0 to 1, and a line over a history of
 * values from 0 to 100. The bar's setter hands the new fraction to an animation whose steps ask
 * for repaints, and painting reads the animation's present value. The line has no animation and
 * repaints when its history or colour is set.
 */
#include "app/modules/home/widgets/quant_monitor/quant_runtime_resource_bar.h"

#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

QuantRuntimeResourceBar::QuantRuntimeResourceBar(QWidget *parent)
    : QWidget(parent), animation_(moveDuration, QEasingCurve::OutCubic)
{
    setFixedHeight(7);
    setMinimumWidth(20);
    animation_.onStep([this](double) { update(); });
}

void QuantRuntimeResourceBar::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void QuantRuntimeResourceBar::setFraction(double fraction, bool available)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Compared with the end of the move, not the value on screen, so repeating a target midway
    // does not restart it. The first call always counts as a change.
    const bool changed = available != available_ || !started_ || fraction != animation_.endValue();
    available_ = available;
    if (!changed)
        return;
    // A move starts where the bar stands: told 0.6 while passing 0.3, it goes on from 0.3.
    const double from = started_ ? animation_.value() : 0.0;
    started_ = true;
    if (available && !MotionPreference::reduceMotion().value())
        animation_.start(from, fraction);
    else
        animation_.standAt(fraction);
    update();
}

void QuantRuntimeResourceBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const qreal radius = std::min<qreal>(8, track.height() / 2);
    QColor trackColour = FullDesktopPalette::line(this);
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, radius, radius);
    const double fraction = std::clamp(animation_.value(), 0.0, 1.0);
    if (!available_ || fraction <= 0)
        return;
    QRectF filled = track;
    filled.setWidth(track.width() * fraction);
    painter.setBrush(color_);
    painter.drawRoundedRect(filled, radius, radius);
}

QuantRuntimeSparkline::QuantRuntimeSparkline(QWidget *parent) : QWidget(parent) { setFixedSize(40, 20); }

void QuantRuntimeSparkline::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void QuantRuntimeSparkline::setHistory(QList<double> history)
{
    if (history == history_)
        return;
    history_ = std::move(history);
    update();
}

void QuantRuntimeSparkline::paintEvent(QPaintEvent *)
{
    if (history_.size() < 2)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal h = height();
    // At least 1, as shorter histories returned above, so the division below is never by zero.
    const qreal last = qreal(history_.size() - 1);
    QPainterPath line;
    for (qsizetype i = 0; i < history_.size(); ++i) {
        // Screen y grows downwards, hence the subtraction: at height 20 a value of 25 lies at y
        // 15. Three values at width 40 fall on x 0, 20 and 40.
        const QPointF at(w * qreal(i) / last, h - h * std::clamp(history_[i], 0.0, 100.0) / 100.0);
        if (i == 0)
            line.moveTo(at);
        else
            line.lineTo(at);
    }
    // The copy is closed along the bottom edge for the tint; the line itself stays open, so no
    // border is drawn there.
    QPainterPath area = line;
    area.lineTo(w, h);
    area.lineTo(0, h);
    area.closeSubpath();
    QColor fill = color_;
    fill.setAlphaF(0.1);
    painter.fillPath(area, fill);
    painter.setPen(QPen(color_, 1.5));
    painter.drawPath(line);
}

} // namespace tavrin
