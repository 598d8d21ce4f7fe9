/*
 * Supplies the arithmetic of a fling from stateless functions, and its starting speed from a ring
 * of the latest pointer positions.
 */
#include "candlegraph/view/chart_fling.h"

#include <algorithm>

namespace tavrin {

double ChartFling::curve(double t)
{
    // Clamping holds the result within 0 and 1; halfway in time, 0.5, gives 0.75 of the way.
    const double rest = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - rest * rest;
}

double ChartFling::target(double scrollX, double velocity, double flingRatio)
{
    return scrollX + velocity * flingRatio;
}

ChartFling::Tick ChartFling::tick(double value, double maxScrollOffset)
{
    // Tested first, so with no room to scroll the newest end is reported.
    if (value <= 0)
        return {0, true};
    if (value >= maxScrollOffset)
        return {maxScrollOffset, false};
    return {value, std::nullopt};
}

void ChartDragVelocity::reset()
{
    count_ = 0;
    next_ = 0;
}

void ChartDragVelocity::add(qint64 timeMs, double x)
{
    samples_[next_] = {timeMs, x};
    next_ = (next_ + 1) % capacity;
    count_ = std::min(count_ + 1, capacity);
}

double ChartDragVelocity::velocity() const
{
    if (count_ < 2)
        return 0;
    // next_ is one past the newest sample; adding capacity keeps the index from going negative.
    const Sample &newest = samples_[(next_ + capacity - 1) % capacity];
    const Sample *oldest = &newest;
    for (int back = 2; back <= count_; ++back) {
        const Sample &sample = samples_[(next_ + capacity - back) % capacity];
        if (newest.timeMs - sample.timeMs > windowMs)
            break;
        oldest = &sample;
    }
    const qint64 span = newest.timeMs - oldest->timeMs;
    if (span <= 0)
        return 0;
    // Milliseconds to seconds: 30 pixels in 60 ms give 500.
    return (newest.x - oldest->x) * 1000.0 / static_cast<double>(span);
}

} // namespace tavrin
