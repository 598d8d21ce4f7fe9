#include "app/utils/tween/count_animation.h"

namespace tavrin {

CountAnimation::CountAnimation(std::chrono::milliseconds duration) : duration_(duration) {}

void CountAnimation::setTarget(const Decimal &target, qint64 nowMs)
{
    if (started_ && target == tween_.end())
        return;
    const Decimal from = started_ ? valueAt(nowMs) : Decimal();
    tween_ = DecimalTween(from, target);
    startMs_ = nowMs;
    started_ = true;
}

double CountAnimation::progressAt(qint64 nowMs) const
{
    if (duration_.count() <= 0)
        return 1;
    const qint64 elapsed = nowMs - startMs_;
    if (elapsed >= duration_.count())
        return 1;
    return elapsed <= 0 ? 0 : double(elapsed) / double(duration_.count());
}

Decimal CountAnimation::valueAt(qint64 nowMs) const
{
    return tween_.lerp(progressAt(nowMs));
}

bool CountAnimation::isRunningAt(qint64 nowMs) const
{
    return tween_.begin() != tween_.end() && progressAt(nowMs) < 1;
}

qint64 CountAnimation::remainingMsAt(qint64 nowMs) const
{
    if (!isRunningAt(nowMs))
        return 0;
    return startMs_ + duration_.count() - nowMs;
}

} // namespace tavrin
