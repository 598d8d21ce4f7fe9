#pragma once

#include "app/utils/clock/timer.h"

#include <chrono>
#include <functional>
#include <vector>

namespace tavrin {

// A flag that a change raises for a short while (a price view's flash).
// Every trigger schedules its own end on the clock; the first end to come
// lowers the flag. Ending with its owner, it calls nobody afterwards.
class FlashLatch {
public:
    static constexpr std::chrono::milliseconds length{180};

    // changed is called each time the flag goes up or down.
    explicit FlashLatch(std::function<void()> changed);

    void trigger();
    bool isOn() const { return on_; }

private:
    void end();

    std::function<void()> changed_;
    std::vector<Timer> ends_;
    bool on_ = false;
};

} // namespace tavrin
