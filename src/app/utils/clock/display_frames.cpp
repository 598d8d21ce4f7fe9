#include "app/utils/clock/display_frames.h"

#include "app/utils/clock/clock.h"
#include "app/utils/log/log.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace tavrin {

namespace {

// How late a beat may read and still be on time: the clock's and the
// timers' resolution.
constexpr qint64 timerResolutionMs = 1;

} // namespace

Timer DisplayFrames::atNextFrame(std::function<void()> callback, FramePace pace, quint64 phase)
{
    const auto id = nextId_++;
    waiting_.emplace(id, Waiter{std::move(callback), pace, phase});
    // A beat under way asks for the next one when its callbacks are done.
    if (beating_)
        return Timer(weak_from_this(), id);
    if (!beat_.isActive()) {
        ++frame_;
        gridFrame_ = frame_;
        gridMs_ = clock_.nowMs();
        scheduleBeat();
    } else {
        // The beat may leave out frames before it that this waiter needs:
        // it is brought forward to the first of them still to come (those
        // whose time has passed are left out, the grid keeps its times).
        const qint64 now = clock_.nowMs();
        quint64 wanted = frameOfPaceAfter(frame_, pace, phase);
        while (wanted < nextFrame_ && dueMs(wanted) < now)
            wanted = frameOfPaceAfter(wanted, pace, phase);
        if (wanted < nextFrame_)
            beatAt(wanted, now);
    }
    return Timer(weak_from_this(), id);
}

bool DisplayFrames::isBetweenMotionFrames() const
{
    return !beating_ && isMoving();
}

bool DisplayFrames::isMoving() const
{
    return std::any_of(waiting_.cbegin(), waiting_.cend(),
                       [](const auto &waiting) {
                           return waiting.second.pace != FramePace::everyFrame && waiting.second.phase == 0;
                       });
}

bool DisplayFrames::isBetweenFadeFrames(quint64 phase) const
{
    return isMoving() && !(beating_ && isFrameOfPace(frame_, FramePace::fade, phase));
}

void DisplayFrames::cancelTimer(unsigned long long id)
{
    waiting_.erase(id);
}

bool DisplayFrames::isTimerActive(unsigned long long id) const
{
    return waiting_.contains(id);
}

void DisplayFrames::scheduleBeat()
{
    quint64 next = std::numeric_limits<quint64>::max();
    for (const auto &waiting : waiting_)
        next = std::min(next, frameOfPaceAfter(frame_, waiting.second.pace, waiting.second.phase));
    const qint64 now = clock_.nowMs();
    if (dueMs(next) < now) {
        // Late by more than a frame (a busy event loop): the grid starts
        // again from now rather than beating to catch up.
        gridFrame_ = frame_;
        gridMs_ = now;
    }
    beatAt(next, now);
}

qint64 DisplayFrames::dueMs(quint64 frame) const
{
    return gridMs_ + qint64(frame - gridFrame_) * interval.count();
}

void DisplayFrames::beatAt(quint64 frame, qint64 now)
{
    nextFrame_ = frame;
    beat_ = clock_.singleShot(std::chrono::milliseconds(dueMs(frame) - now), [this] { beat(); });
}

void DisplayFrames::beat()
{
    frame_ = nextFrame_;
    ++beats_;
    // A beat that came late (the event loop was busy when it fell due)
    // moves the grid to when it came, so the next one comes a whole
    // interval after it rather than catching up: two beats within one
    // frame's time would paint twice in it. A beat read a millisecond late
    // is on time: the clock reads whole milliseconds and the timers round
    // up to them, so about every second beat reads so, and moving the grid
    // for it would slow the beat down by half a millisecond a frame. On
    // time, a beat keeps the grid, so the time its callbacks take never
    // adds to the interval.
    const qint64 now = clock_.nowMs();
    if (now - dueMs(frame_) > timerResolutionMs) {
        gridFrame_ = frame_;
        gridMs_ = now;
    }
    // Only those that waited before this beat are due; those asked for from
    // their callbacks get later ids and wait for the next one. Each is
    // taken out just before its call, so one cancelled by an earlier
    // callback (its owner gone) is never called. Waiters for slow motion or
    // a fade stay for a frame of their pace.
    const auto firstOfNextBeat = nextId_;
    beating_ = true;
    for (auto it = waiting_.begin(); it != waiting_.end() && it->first < firstOfNextBeat;) {
        if (!isFrameOfPace(frame_, it->second.pace, it->second.phase)) {
            ++it;
            continue;
        }
        const auto id = it->first;
        const auto callback = std::move(waiting_.extract(it).mapped().callback);
        try {
            callback();
        } catch (const std::exception &error) {
            Log::e(QStringLiteral("Display frames: a frame callback failed"), &error);
        } catch (...) {
            Log::e(QStringLiteral("Display frames: a frame callback failed"));
        }
        // The callback may have cancelled others: look the next one up.
        it = waiting_.upper_bound(id);
    }
    beating_ = false;
    if (!waiting_.empty())
        scheduleBeat();
}

} // namespace tavrin
