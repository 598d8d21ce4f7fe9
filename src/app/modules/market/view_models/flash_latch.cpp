/*
 * Raises a flag and schedules its lowering 180 ms later, calling changed_ on both.
 */
#include "app/modules/market/view_models/flash_latch.h"

#include "app/utils/clock/clock.h"

#include <algorithm>

namespace tavrin {

FlashLatch::FlashLatch(std::function<void()> changed) : changed_(std::move(changed)) {}

void FlashLatch::trigger()
{
    // Drops timers no longer active, so the list does not grow with every trigger.
    std::erase_if(ends_, [](const Timer &timer) { return !timer.isActive(); });
    ends_.push_back(Clock::current().singleShot(length, [this] { end(); }));
    on_ = true;
    if (changed_)
        changed_();
}

void FlashLatch::end()
{
    if (!on_)
        return;
    on_ = false;
    if (changed_)
        changed_();
}

} // namespace tavrin
