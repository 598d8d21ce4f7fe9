#include "app/utils/clock/frame_repaint_gate.h"

#include "app/utils/clock/clock.h"
#include "app/utils/clock/display_frames.h"

#include <QScopeGuard>

namespace tavrin {

FrameRepaintGate::FrameRepaintGate(std::function<void()> repaint, Folding folding)
    : repaint_(std::move(repaint)), folding_(folding)
{
}

void FrameRepaintGate::setFadePhase(std::optional<FadePhase> phase)
{
    Q_ASSERT(folding_ == Folding::everyFrame);
    Q_ASSERT(!phase || (phase->value > 0 && phase->value < DisplayFrames::strideOf(FramePace::fade)));
    fadePhase_ = phase;
}

void FrameRepaintGate::request()
{
    if (frame_.isActive() || repainting_) {
        pending_ = true;
        return;
    }
    // While something moves, the window is painted on the frames of a fade
    // anyway (the tints, rolling numbers and the live candle step on them):
    // a change joins the next of them instead of painting a frame of its
    // own between them. A frame of slow motion would not do: what waits
    // for one may paint nothing, and the repaint would be a window frame
    // of its own. A view fed at the pace of ticks waits so too when asked
    // on a beat of another pace (a change that waited for a frame of slow
    // motion): no fade paints on it.
    if (isBetweenItsFrames()) {
        pending_ = true;
        waitForItsFadeFrame();
        return;
    }
    repaintAndWaitForNextFrame();
}

bool FrameRepaintGate::isBetweenItsFrames() const
{
    const Clock &clock = Clock::current();
    // A gate of a phase joins no other beat: it spreads its work from the
    // views that paint on those.
    if (fadePhase_)
        return clock.isBetweenFadeFrames(fadePhase_->value);
    return folding_ == Folding::whileMoving ? clock.isBetweenFadeFrames() : clock.isBetweenMotionFrames();
}

void FrameRepaintGate::waitForItsFadeFrame()
{
    frame_ = Clock::current().atNextFrame([this] { frameEnded(); }, FramePace::fade, fadePhase_ ? fadePhase_->value : 0);
}

void FrameRepaintGate::paintedElsewhere()
{
    if (frame_.isActive() || repainting_)
        return;
    frame_ = Clock::current().atNextFrame([this] { frameEnded(); });
}

void FrameRepaintGate::frameEnded()
{
    if (!pending_) {
        // A gate of a phase that repainted at once, off its frames, folds
        // on for a whole stride: else the next change, coming before its
        // frame after that, would repaint at once again, with every view
        // it spreads from.
        if (fadePhase_ && Clock::current().displayFrame() < repaintedOnFrame_ + DisplayFrames::strideOf(FramePace::fade))
            waitForItsFadeFrame();
        return;
    }
    pending_ = false;
    repaintAndWaitForNextFrame();
}

void FrameRepaintGate::repaintAndWaitForNextFrame()
{
    repainting_ = true;
    repaintedOnFrame_ = Clock::current().displayFrame();
    {
        const auto repainted = qScopeGuard([this] { repainting_ = false; });
        repaint_();
    }
    // Requests until then fold into one repaint on the next frame, or,
    // while something moves, on the next frame of a fade, with it.
    // Folding only while something moves, a gate with nothing moving waits
    // for no frame, unless the repaint itself asked again.
    // A gate of a phase folds until its next frame whatever moves: the views
    // it spreads from change again within it.
    if (fadePhase_) {
        waitForItsFadeFrame();
        return;
    }
    const bool moving = Clock::current().isMoving();
    if (!moving && folding_ == Folding::whileMoving && !pending_)
        return;
    frame_ = Clock::current().atNextFrame([this] { frameEnded(); }, moving ? FramePace::fade : FramePace::everyFrame);
}

} // namespace tavrin
