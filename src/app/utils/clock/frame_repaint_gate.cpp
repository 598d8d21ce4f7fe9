#include "app/utils/clock/frame_repaint_gate.h"

#include "app/utils/clock/clock.h"

#include <QScopeGuard>

namespace tavrin {

FrameRepaintGate::FrameRepaintGate(std::function<void()> repaint, Folding folding)
    : repaint_(std::move(repaint)), folding_(folding)
{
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
    Clock &clock = Clock::current();
    if (folding_ == Folding::whileMoving ? clock.isBetweenFadeFrames() : clock.isBetweenMotionFrames()) {
        pending_ = true;
        frame_ = clock.atNextFrame([this] { frameEnded(); }, FramePace::fade);
        return;
    }
    repaintAndWaitForNextFrame();
}

void FrameRepaintGate::paintedElsewhere()
{
    if (frame_.isActive() || repainting_)
        return;
    frame_ = Clock::current().atNextFrame([this] { frameEnded(); });
}

void FrameRepaintGate::frameEnded()
{
    if (!pending_)
        return;
    pending_ = false;
    repaintAndWaitForNextFrame();
}

void FrameRepaintGate::repaintAndWaitForNextFrame()
{
    repainting_ = true;
    {
        const auto repainted = qScopeGuard([this] { repainting_ = false; });
        repaint_();
    }
    // Requests until then fold into one repaint on the next frame, or,
    // while something moves, on the next frame of a fade, with it.
    // Folding only while something moves, a gate with nothing moving waits
    // for no frame, unless the repaint itself asked again.
    const bool moving = Clock::current().isMoving();
    if (!moving && folding_ == Folding::whileMoving && !pending_)
        return;
    frame_ = Clock::current().atNextFrame([this] { frameEnded(); }, moving ? FramePace::fade : FramePace::everyFrame);
}

} // namespace tavrin
