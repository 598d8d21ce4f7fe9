#pragma once

#include "app/utils/clock/virtual_clock.h"

#include <chrono>

namespace tavrin {

// Display frames on demand: while it lives, the current clock is a virtual
// one, so every animation of the process moves only when the test advances
// it.
class TestAnimationDriver final {
public:
    TestAnimationDriver() : onVirtualTime_(clock_) {}

    void advanceBy(qint64 ms) { clock_.advanceBy(std::chrono::milliseconds(ms)); }

private:
    VirtualClock clock_;
    Clock::Override onVirtualTime_;
};

} // namespace tavrin
