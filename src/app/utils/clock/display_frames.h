#pragma once

#include "app/utils/clock/timer.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace tavrin {

class Clock;

// The display frames of a clock: one beat every 16 ms, shared by every
// view that repaints or animates on frames. Whatever waits for the next
// frame is called back in the same turn of the event loop, so the views
// that changed within a frame are painted together, once. The beat runs
// only while something waits for it.
class DisplayFrames final : public TimerSource, public std::enable_shared_from_this<DisplayFrames> {
public:
    static constexpr std::chrono::milliseconds interval{16};

    explicit DisplayFrames(Clock &clock) : clock_(clock) {}

    // Calls back once at the next beat. A callback asked for while a beat
    // calls back waits for the beat after.
    Timer atNextFrame(std::function<void()> callback);
    // The number of the frame under way. It moves on at every beat and
    // when the beat starts again after a pause, so two frames never share
    // a number.
    quint64 frameNumber() const noexcept { return frame_; }

    void cancelTimer(unsigned long long id) override;
    bool isTimerActive(unsigned long long id) const override;

private:
    void beat();

    Clock &clock_;
    Timer beat_;
    // By id, which is the order of asking.
    std::map<unsigned long long, std::function<void()>> waiting_;
    unsigned long long nextId_ = 1;
    quint64 frame_ = 0;
};

} // namespace tavrin
