#include "app/utils/clock/frame_repaint_gate.h"

#include "app/utils/clock/clock.h"

#include <QScopeGuard>

namespace tavrin {

FrameRepaintGate::FrameRepaintGate(std::function<void()> repaint) : repaint_(std::move(repaint)) {}

void FrameRepaintGate::request()
{
    if (frame_.isActive() || repainting_) {
        pending_ = true;
        return;
    }
    // While something moves, the window is painted on frames of slow motion
    // anyway: a change joins the next of them instead of painting a frame
    // of its own just before it.
    if (Clock::current().isBetweenMotionFrames()) {
        pending_ = true;
        frame_ = Clock::current().atNextFrame([this] { frameEnded(); }, FramePace::slowMotion);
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
    frame_ = Clock::current().atNextFrame([this] { frameEnded(); });
}

} // namespace tavrin
