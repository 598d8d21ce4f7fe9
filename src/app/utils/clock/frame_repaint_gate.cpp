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
