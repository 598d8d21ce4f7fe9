/*
 * Counts taps against one reset timer, cancelled at each tap so that it cannot clear a continuing
 * run.
 */
#include "app/modules/debug/controllers/debug_tap_counter.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

bool DebugTapCounter::tap()
{
    reset_.cancel();
    ++count_;
    if (count_ >= tapsToOpen) {
        count_ = 0;
        return true;
    }
    reset_ = Clock::current().singleShot(resetDelay, [this] { count_ = 0; });
    return false;
}

} // namespace tavrin
