/*
 * Times an animation by the app's clock: start() notes the time and asks for a frame, and step()
 * asks for the next one until the length has passed, while progress() is worked out from the time
 * whenever it is read.
 */
#include "app/modules/market/view_models/clock_transition.h"

#include "app/utils/clock/clock.h"

#include <QPointF>

#include <algorithm>

namespace tavrin {

ClockTransition::ClockTransition(std::chrono::milliseconds length, QEasingCurve curve, std::function<void()> changed)
    : length_(length), curve_(std::move(curve)), changed_(std::move(changed))
{
}

void ClockTransition::start()
{
    startMs_ = Clock::current().nowMs();
    // A restart while running reuses the frame already asked for, so no second chain of steps
    // begins.
    if (!frames_.isActive())
        frames_ = Clock::current().atNextFrame([this] { step(); });
    if (changed_)
        changed_();
}

double ClockTransition::progress() const
{
    if (!startMs_ || length_.count() <= 0)
        return 1;
    // With a length of 200 ms and 50 ms gone, 0.25 goes into the curve.
    const double linear =
        std::clamp(double(Clock::current().nowMs() - *startMs_) / double(length_.count()), 0.0, 1.0);
    return curve_.valueForProgress(linear);
}

bool ClockTransition::isRunning() const
{
    return startMs_ && Clock::current().nowMs() - *startMs_ < length_.count();
}

void ClockTransition::step()
{
    if (isRunning())
        frames_ = Clock::current().atNextFrame([this] { step(); });
    else
        startMs_.reset();
    // Told after the reset, so the last repaint sees a progress of 1.
    if (changed_)
        changed_();
}

QEasingCurve ClockTransition::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

std::optional<QColor> mixColors(const std::optional<QColor> &from, const std::optional<QColor> &to, double t)
{
    if (!from && !to)
        return std::nullopt;
    // Half way from no colour to opaque red gives red at alpha 0.5, not a darker red.
    const auto transparent = [](QColor color) {
        color.setAlphaF(0);
        return color;
    };
    const QColor a = from ? *from : transparent(*to);
    const QColor b = to ? *to : transparent(*from);
    const auto mix = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

} // namespace tavrin
