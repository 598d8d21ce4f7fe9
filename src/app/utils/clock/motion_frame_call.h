#pragma once

#include "app/utils/clock/timer.h"

#include <functional>

namespace tavrin {

// Shows a live change (a quote, a pushed balance) when it comes: at once
// while nothing moves, and while something moves on the display frames (a
// number rolling, a row fading), on the next frame of slow motion, where
// the window is painted anyway, rather than in a frame of its own just
// before it. The changes asked for before that frame are shown by one call.
class MotionFrameCall {
public:
    explicit MotionFrameCall(std::function<void()> call);
    MotionFrameCall(const MotionFrameCall &) = delete;
    MotionFrameCall &operator=(const MotionFrameCall &) = delete;

    void request();

private:
    std::function<void()> call_;
    Timer frame_;
};

} // namespace tavrin
