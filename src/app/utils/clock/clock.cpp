#include "app/utils/clock/clock.h"

#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/real_clock.h"

#include <coroutine>

namespace tavrin {

namespace {

Clock *installed = nullptr;

// Suspends the awaiting coroutine until a single-shot timer of the clock
// fires. The timer lives in the coroutine frame, so it ends with it.
class DelayAwaiter {
public:
    DelayAwaiter(Clock &clock, std::chrono::milliseconds duration) : clock_(clock), duration_(duration) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        timer_ = clock_.singleShot(duration_, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Clock &clock_;
    std::chrono::milliseconds duration_;
    Timer timer_;
};

} // namespace

Clock::Clock() = default;

Clock::~Clock() = default;

Timer Clock::atNextFrame(Callback callback, FramePace pace, quint64 phase)
{
    if (!frames_)
        frames_ = std::make_shared<DisplayFrames>(*this);
    return frames_->atNextFrame(std::move(callback), pace, phase);
}

bool Clock::isBetweenMotionFrames() const
{
    return frames_ && frames_->isBetweenMotionFrames();
}

bool Clock::isMoving() const
{
    return frames_ && frames_->isMoving();
}

bool Clock::isBetweenFadeFrames(quint64 phase) const
{
    return frames_ && frames_->isBetweenFadeFrames(phase);
}

quint64 Clock::displayFrame() const
{
    return frames_ ? frames_->frameNumber() : 0;
}

quint64 Clock::displayBeats() const
{
    return frames_ ? frames_->beatCount() : 0;
}

QDateTime Clock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC);
}

QCoro::Task<> Clock::delay(std::chrono::milliseconds duration)
{
    co_await DelayAwaiter(*this, duration);
}

Clock &Clock::current()
{
    if (installed)
        return *installed;
    // Never destroyed: its timers must not be torn down after the event
    // dispatcher has gone at exit.
    static auto *const real = new RealClock;
    return *real;
}

Clock::Override::Override(Clock &clock) : previous_(installed)
{
    installed = &clock;
}

Clock::Override::~Override()
{
    installed = previous_;
}

} // namespace tavrin
