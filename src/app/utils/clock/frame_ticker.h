#pragma once

#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/timer.h"

#include <functional>

namespace tavrin {

// Calls back once per display frame of the current clock while running (or
// once per frame of a slower pace), so that what moves on frames moves in
// virtual time in tests. Stops when destroyed.
class FrameTicker {
public:
    explicit FrameTicker(std::function<void()> onFrame, FramePace pace = FramePace::everyFrame);
    FrameTicker(const FrameTicker &) = delete;
    FrameTicker &operator=(const FrameTicker &) = delete;

    // Starting a running ticker changes nothing.
    void start();
    void stop();
    bool isRunning() const noexcept { return running_; }
    // Takes effect from the next frame asked for; a phase as
    // DisplayFrames::atNextFrame takes it.
    void setPace(FramePace pace, quint64 phase = 0)
    {
        pace_ = pace;
        phase_ = phase;
    }

private:
    void waitForFrame();

    std::function<void()> onFrame_;
    FramePace pace_;
    quint64 phase_ = 0;
    bool running_ = false;
    Timer frame_;
};

} // namespace tavrin
