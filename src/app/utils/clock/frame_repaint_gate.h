#pragma once

#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/timer.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace tavrin {

// Lets a view repaint at most once per display frame however fast its data
// changes: the first request repaints at once (or, while something else
// moves, on the next frame of a fade, with it), requests within the
// rest of that frame fold into one repaint at the next one. Frames are the current
// clock's display frames (virtual time in tests), shared by all views, so
// views that change together paint together. Every change is already in
// the view's state when it asks, so a folded request loses no data. A
// request made by the repaint itself (an animation asking for its next
// step) waits for the next frame.
class FrameRepaintGate {
public:
    // When requests fold: in every frame (a view fed faster than frames are
    // drawn), or only while something moves (a view fed at the pace of the
    // market's ticks: nothing moving, each change paints at once, as no
    // other view paints a frame it could join; something moving, a change
    // asked for on a beat that is no fade's waits for the fade's too).
    enum class Folding { everyFrame, whileMoving };

    explicit FrameRepaintGate(std::function<void()> repaint, Folding folding = Folding::everyFrame);
    FrameRepaintGate(const FrameRepaintGate &) = delete;
    FrameRepaintGate &operator=(const FrameRepaintGate &) = delete;

    // For the requests from now on (a gate folding every frame). A gate of
    // a phase (views that all change at once, many times a second: the
    // panels of one workspace fed by a playing source) repaints at once
    // when nothing moves and it has not repainted within a fade's stride;
    // else it folds requests into one repaint on the next fade frame of its
    // phase, at most a stride later. The views that must follow every
    // change closely keep no phase, as do all while their source is still
    // (a change then is a trader's, shown at once).
    void setFadePhase(std::optional<FadePhase> phase);

    void request();
    // The view was painted otherwise (the toolkit's own paint after a
    // layout, or of a window uncovered): that counts as this frame's
    // repaint, and a request in the rest of the frame waits for the next.
    void paintedElsewhere();
    bool isPending() const noexcept { return pending_; }

private:
    void frameEnded();
    void repaintAndWaitForNextFrame();

    // Whether a request now would paint a window frame between those it is
    // to join.
    bool isBetweenItsFrames() const;
    // The next fade frame of its phase (the fade's own without one).
    void waitForItsFadeFrame();

    std::function<void()> repaint_;
    Folding folding_;
    std::optional<FadePhase> fadePhase_;
    quint64 repaintedOnFrame_ = 0;
    bool pending_ = false;
    bool repainting_ = false;
    Timer frame_;
};

} // namespace tavrin
