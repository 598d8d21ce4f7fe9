#pragma once

#include "app/utils/clock/timer.h"

#include <chrono>
#include <functional>

namespace tavrin {

// Lets a view that follows a stream of changes (live quotes) repaint at most
// once per window of time. The first change after a quiet window shows on
// the next frame of slow motion, the frame on which the numbers and flashes
// that the same tick set moving take their first step, so that a tick is
// painted in one frame rather than once now and again when the window
// ends. Changes within the window fold into one repaint at its end, which
// shows the last of them (each is already in the view's state when it
// asks).
class RepaintWindow {
public:
    RepaintWindow(std::chrono::milliseconds window, std::function<void()> repaint);
    RepaintWindow(const RepaintWindow &) = delete;
    RepaintWindow &operator=(const RepaintWindow &) = delete;

    void request();
    // Forgets a repaint asked for and not yet made.
    void cancel();
    // A repaint is asked for and not yet made (it waits for a frame or for
    // the window to end).
    bool isPending() const noexcept { return pending_; }
    // The repaint comes on the next frame of slow motion.
    bool waitsForFrame() const { return frame_.isActive(); }

private:
    void waitForFrame();
    void repaintAndOpenWindow();
    void windowEnded();

    std::chrono::milliseconds window_;
    std::function<void()> repaint_;
    bool pending_ = false;
    // The frame the next repaint waits for, or the window since the last.
    Timer frame_;
    Timer open_;
};

} // namespace tavrin
