/*
 * Works out the eased value from the clock's time at each read, so the ticker only decides when
 * listeners are told and no progress is stored. During a run the value follows from the start
 * time; once stopped, held or finished, it is the stored resting value.
 */
#include "app/utils/clock/clock_animation.h"

#include "app/utils/clock/clock.h"

#include <algorithm>

namespace tavrin {

ClockAnimation::ClockAnimation(std::chrono::milliseconds duration, QEasingCurve easing)
    : duration_(duration), easing_(std::move(easing)), ticker_([this] { frame(); })
{
}

void ClockAnimation::start(double from, double to)
{
    from_ = from;
    to_ = to;
    rest_ = from;
    startMs_ = Clock::current().nowMs();
    if (duration_.count() <= 0) {
        finish();
        return;
    }
    state_ = State::running;
    ticker_.start();
}

void ClockAnimation::stop()
{
    // Must be read before the state changes, since value() returns the old rest_ outside a run.
    rest_ = value();
    state_ = State::stopped;
    ticker_.stop();
}

void ClockAnimation::standAt(double value)
{
    stop();
    from_ = value;
    to_ = value;
    rest_ = value;
}

void ClockAnimation::holdAt(std::chrono::milliseconds elapsed)
{
    if (state_ != State::running)
        return;
    ticker_.stop();
    state_ = State::held;
    rest_ = valueAfter(elapsed.count());
    if (step_)
        step_(rest_);
}

double ClockAnimation::value() const
{
    if (state_ == State::running)
        return valueAfter(Clock::current().nowMs() - startMs_);
    return rest_;
}

double ClockAnimation::valueAfter(qint64 elapsedMs) const
{
    // With linear easing, 50 ms into a 200 ms run from 10 to 30 gives progress 0.25 and the value
    // 15.
    const qreal progress = std::clamp(qreal(elapsedMs) / qreal(duration_.count()), qreal(0), qreal(1));
    return from_ + (to_ - from_) * easing_.valueForProgress(progress);
}

void ClockAnimation::frame()
{
    if (Clock::current().nowMs() - startMs_ >= duration_.count()) {
        finish();
        return;
    }
    if (step_)
        step_(value());
}

void ClockAnimation::finish()
{
    ticker_.stop();
    state_ = State::stopped;
    rest_ = to_;
    if (step_)
        step_(to_);
    if (finished_)
        finished_();
}

} // namespace tavrin
