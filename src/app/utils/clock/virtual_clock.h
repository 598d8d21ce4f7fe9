#pragma once

#include "app/utils/clock/clock.h"

#include <memory>

namespace tavrin {

// A clock for tests whose time moves only when told. `advanceBy` fires
// the timers that fall due, in due-time order (ties in the order they were
// scheduled), at their due times, and delivers the queued events of the
// event loop before and after each, so that chains of waits (a coroutine
// that waits, then waits again; a timer that fires an event whose listener
// starts a timer) run to the end within one advance.
class VirtualClock final : public Clock {
public:
    // 2024-01-01T00:00:00Z.
    static constexpr qint64 defaultStartMs = 1704067200000;

    explicit VirtualClock(qint64 startMs = defaultStartMs);
    ~VirtualClock() override;

    qint64 nowMs() const override;
    Timer singleShot(std::chrono::milliseconds delay, Callback callback) override;
    Timer repeating(std::chrono::milliseconds interval, Callback callback) override;

    // Moves time forward (not backward: ArgumentError), firing what falls
    // due. Not re-entrant: a timer callback that advances gets StateError.
    void advanceBy(std::chrono::milliseconds duration);
    // Fires what is due now and delivers the queued events.
    void runPending();

    // Timers scheduled and not yet fired or cancelled.
    std::size_t pendingTimers() const;

private:
    class Schedule;
    std::shared_ptr<Schedule> schedule_;
};

} // namespace tavrin
