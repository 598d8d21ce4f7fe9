#pragma once

#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/timer.h"

#include <QCoroTask>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

namespace tavrin {


// The time source and timer service of the system. Code asks the current
// clock (`Clock::current()`) for the time and for waits instead of using
// QDateTime::currentDateTime, QTimer or sleeps, so that tests can step
// through waits in virtual time. Timers and waits belong to the thread
// that made the clock (the UI thread).
class Clock {
public:
    using Callback = std::function<void()>;

    virtual ~Clock();

    // Milliseconds since the epoch.
    virtual qint64 nowMs() const = 0;
    // The same instant as a UTC date and time.
    QDateTime now() const;

    // Calls back once after the delay (a negative delay counts as zero).
    [[nodiscard]] virtual Timer singleShot(std::chrono::milliseconds delay, Callback callback) = 0;
    // Calls back every interval until cancelled; throws ArgumentError for
    // an interval below 1 ms.
    [[nodiscard]] virtual Timer repeating(std::chrono::milliseconds interval, Callback callback) = 0;

    // Calls back once at the next display frame, in the same turn as all
    // else that waits for that frame (views repainting, animations moving
    // on), so that they are painted together. A slower pace waits for the
    // next frame of that pace (and phase, see DisplayFrames::isFrameOfPace).
    [[nodiscard]] Timer atNextFrame(Callback callback, FramePace pace = FramePace::everyFrame, quint64 phase = 0);
    // The number of the display frame under way (0 before the first).
    quint64 displayFrame() const;
    // How many display frames have been beaten (see DisplayFrames::beatCount).
    quint64 displayBeats() const;
    // Something moves on the display frames and none is under way (see
    // DisplayFrames::isBetweenMotionFrames).
    bool isBetweenMotionFrames() const;
    // Something moves on the display frames (see DisplayFrames::isMoving).
    bool isMoving() const;
    // See DisplayFrames::isBetweenFadeFrames.
    bool isBetweenFadeFrames(quint64 phase = 0) const;

    // Completes after the duration, always in a later turn of the event
    // loop (also for zero).
    QCoro::Task<> delay(std::chrono::milliseconds duration);

    // The clock of the process: real time unless a test installed another.
    static Clock &current();

    // Makes a clock the current one for its own lifetime (tests); the clock
    // must outlive it.
    class Override {
    public:
        explicit Override(Clock &clock);
        ~Override();
        Override(const Override &) = delete;
        Override &operator=(const Override &) = delete;

    private:
        Clock *previous_;
    };

protected:
    Clock();

private:
    std::shared_ptr<DisplayFrames> frames_;
};

} // namespace tavrin
