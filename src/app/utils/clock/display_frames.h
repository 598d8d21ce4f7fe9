#pragma once

#include "app/utils/clock/timer.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace tavrin {

class Clock;

// How often a waiter for frames needs them: every display frame, or only
// the frames of slow motion (a fading tint, a rolling number), which are
// every second one.
enum class FramePace { everyFrame, slowMotion };

// The display frames of a clock: one beat every 16 ms, shared by every
// view that repaints or animates on frames. Whatever waits for the next
// frame is called back in the same turn of the event loop, so the views
// that changed within a frame are painted together, once. The beat runs
// only while something waits for it, and only as often as the waiters
// need: while all of them wait for slow motion, the frames between are
// not beaten at all (they keep their numbers, so the frames of slow
// motion stay those with even numbers).
class DisplayFrames final : public TimerSource, public std::enable_shared_from_this<DisplayFrames> {
public:
    static constexpr std::chrono::milliseconds interval{16};
    // Slow motion steps on the frames whose number this divides.
    static constexpr quint64 motionStride = 2;

    explicit DisplayFrames(Clock &clock) : clock_(clock) {}

    // Calls back once at the next beat of the pace. A callback asked for
    // while a beat calls back waits for the beat after.
    Timer atNextFrame(std::function<void()> callback, FramePace pace = FramePace::everyFrame);
    // The number of the frame under way. It moves on at every beat (by
    // the frames left out before it, too) and when the beat starts again
    // after a pause, so two frames never share a number.
    quint64 frameNumber() const noexcept { return frame_; }

    void cancelTimer(unsigned long long id) override;
    bool isTimerActive(unsigned long long id) const override;

private:
    struct Waiter {
        std::function<void()> callback;
        FramePace pace;
    };

    void beat();
    // Asks for the next beat any waiter needs, on the frames' grid.
    void scheduleBeat();

    Clock &clock_;
    Timer beat_;
    bool beating_ = false;
    // By id, which is the order of asking.
    std::map<unsigned long long, Waiter> waiting_;
    unsigned long long nextId_ = 1;
    quint64 frame_ = 0;
    // The frame the next beat is, and the grid its time is read from: the
    // frame numbered gridFrame_ came at gridMs_.
    quint64 nextFrame_ = 0;
    quint64 gridFrame_ = 0;
    qint64 gridMs_ = 0;
};

} // namespace tavrin
