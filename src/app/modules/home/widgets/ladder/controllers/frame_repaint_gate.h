#pragma once

#include "app/utils/clock/timer.h"

#include <chrono>
#include <functional>

namespace tavrin {

// Lets a view repaint at most once per frame interval however fast its data
// changes: the first request repaints at once, requests within the next
// interval fold into one repaint at its end. The interval runs on the
// current clock (virtual time in tests). Every change is already in the
// view's state when it asks, so a folded request loses no data.
class FrameRepaintGate {
public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    explicit FrameRepaintGate(std::function<void()> repaint, std::chrono::milliseconds interval = kFrameInterval);
    FrameRepaintGate(const FrameRepaintGate &) = delete;
    FrameRepaintGate &operator=(const FrameRepaintGate &) = delete;

    void request();
    bool isPending() const noexcept { return pending_; }

private:
    void frameEnded();

    std::function<void()> repaint_;
    std::chrono::milliseconds interval_;
    bool pending_ = false;
    Timer frame_;
};

} // namespace tavrin
