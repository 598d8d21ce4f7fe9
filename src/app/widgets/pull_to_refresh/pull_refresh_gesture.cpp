/*
 * Follows a pull from begin to release or cancel; during a refresh begin starts no pull, so
 * movements add nothing and release answers false.
 */
#include "app/widgets/pull_to_refresh/pull_refresh_gesture.h"

#include <algorithm>

namespace tavrin {

void PullRefreshGesture::begin(bool atTop)
{
    pulling_ = atTop && !refreshing_;
    distance_ = 0;
}

void PullRefreshGesture::moveBy(double delta)
{
    if (pulling_)
        distance_ = std::max(0.0, distance_ + delta);
}

bool PullRefreshGesture::release()
{
    // Worked out before the reset, which clears both values it reads.
    const bool starts = pulling_ && isPastThreshold();
    pulling_ = false;
    distance_ = 0;
    if (starts)
        refreshing_ = true;
    return starts;
}

void PullRefreshGesture::cancel()
{
    pulling_ = false;
    distance_ = 0;
}

} // namespace tavrin
