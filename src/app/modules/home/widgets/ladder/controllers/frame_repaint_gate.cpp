/*
 * Repaints at once when no interval runs; otherwise a flag makes frameEnded repaint once and start
 * another interval.
 */
#include "app/modules/home/widgets/ladder/controllers/frame_repaint_gate.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

FrameRepaintGate::FrameRepaintGate(std::function<void()> repaint, std::chrono::milliseconds interval)
    : repaint_(std::move(repaint)), interval_(interval)
{
}

void FrameRepaintGate::request()
{
    if (frame_.isActive()) {
        pending_ = true;
        return;
    }
    repaint_();
    frame_ = Clock::current().singleShot(interval_, [this] { frameEnded(); });
}

void FrameRepaintGate::frameEnded()
{
    if (!pending_)
        return;
    pending_ = false;
    repaint_();
    // With 16 ms, requests at 0, 5 and 20 ms repaint at 0, 16 and 32.
    frame_ = Clock::current().singleShot(interval_, [this] { frameEnded(); });
}

} // namespace tavrin
