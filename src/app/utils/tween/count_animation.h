#pragma once

#include "app/utils/tween/decimal_tween.h"

#include <QtGlobal>

#include <chrono>

namespace tavrin {

// A linear count between decimals over a fixed duration: where the shown
// number stands at any instant, and where the next count starts when the
// target changes - at the number shown then, not at the old target.
// Instants are the clock's milliseconds since the epoch.
class CountAnimation {
public:
    explicit CountAnimation(std::chrono::milliseconds duration);

    // The first target counts up from zero; a later, different one from
    // the value shown at `nowMs`. The same target again changes nothing.
    void setTarget(const Decimal &target, qint64 nowMs);

    const Decimal &target() const noexcept { return tween_.end(); }
    Decimal valueAt(qint64 nowMs) const;
    // Progress from 0 to 1 of the current count.
    double progressAt(qint64 nowMs) const;
    bool isRunningAt(qint64 nowMs) const;
    // Milliseconds until the count ends (0 once it has).
    qint64 remainingMsAt(qint64 nowMs) const;

private:
    std::chrono::milliseconds duration_;
    DecimalTween tween_;
    qint64 startMs_ = 0;
    bool started_ = false;
};

} // namespace tavrin
