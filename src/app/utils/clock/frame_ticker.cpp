#include "app/utils/clock/frame_ticker.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

FrameTicker::FrameTicker(std::function<void()> onFrame, FramePace pace) : onFrame_(std::move(onFrame)), pace_(pace) {}

void FrameTicker::start()
{
    if (running_)
        return;
    running_ = true;
    waitForFrame();
}

void FrameTicker::stop()
{
    running_ = false;
    frame_.cancel();
}

void FrameTicker::waitForFrame()
{
    frame_ = Clock::current().atNextFrame([this] {
        // The next frame is asked for first, so that a callback may stop it.
        waitForFrame();
        onFrame_();
    }, pace_, phase_);
}

} // namespace tavrin
