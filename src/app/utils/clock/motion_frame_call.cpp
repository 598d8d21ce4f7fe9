/*
 * Calls at once when nothing moves or a frame beat is calling back; otherwise one waiting timer
 * absorbs requests until its frame.
 */
#include "app/utils/clock/motion_frame_call.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

MotionFrameCall::MotionFrameCall(std::function<void()> call) : call_(std::move(call)) {}

void MotionFrameCall::request()
{
    if (frame_.isActive())
        return;
    if (!Clock::current().isBetweenMotionFrames()) {
        call_();
        return;
    }
    frame_ = Clock::current().atNextFrame([this] { call_(); }, FramePace::slowMotion);
}

} // namespace tavrin
