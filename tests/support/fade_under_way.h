#pragma once

#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/frame_ticker.h"
#include "app/utils/clock/virtual_clock.h"

#include <chrono>
#include <functional>

namespace tavrin::test {

// A fade moving on the virtual clock's display frames (a row's tint, a
// rolling number), stepped to 7 ms past one of its frames: what a view is
// handed in the next few milliseconds falls between two of them.
class FadeUnderWay {
public:
    explicit FadeUnderWay(VirtualClock &clock) : clock_(clock)
    {
        fade_.start();
        while (frames_ == 0)
            clock_.advanceBy(std::chrono::milliseconds(1));
        clock_.advanceBy(std::chrono::milliseconds(7));
    }

    // Steps the clock a millisecond at a time until `shown` holds, for at
    // most eight display frames; the number of the frame it stopped on.
    quint64 stepUntil(const std::function<bool()> &shown)
    {
        const quint64 from = clock_.displayFrame();
        while (!shown() && clock_.displayFrame() < from + 8)
            clock_.advanceBy(std::chrono::milliseconds(1));
        return clock_.displayFrame();
    }

    static bool isFadeFrame(quint64 frame) { return frame % DisplayFrames::strideOf(FramePace::fade) == 0; }

private:
    VirtualClock &clock_;
    int frames_ = 0;
    FrameTicker fade_{[this] { ++frames_; }, FramePace::fade};
};

} // namespace tavrin::test
