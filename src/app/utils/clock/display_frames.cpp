#include "app/utils/clock/display_frames.h"

#include "app/utils/clock/clock.h"
#include "app/utils/log/log.h"

#include <algorithm>
#include <exception>

namespace tavrin {

Timer DisplayFrames::atNextFrame(std::function<void()> callback, FramePace pace)
{
    const auto id = nextId_++;
    waiting_.emplace(id, Waiter{std::move(callback), pace});
    // A beat under way asks for the next one when its callbacks are done.
    if (beating_)
        return Timer(weak_from_this(), id);
    if (!beat_.isActive()) {
        ++frame_;
        gridFrame_ = frame_;
        gridMs_ = clock_.nowMs();
        scheduleBeat();
    } else if (pace == FramePace::everyFrame && nextFrame_ > frame_ + 1 &&
               gridMs_ + qint64(frame_ + 1 - gridFrame_) * interval.count() >= clock_.nowMs()) {
        // The beat was to leave out the frame before it, still to come;
        // this waiter needs that one. Once its time has passed, the next
        // beat is the next frame anyway.
        scheduleBeat();
    }
    return Timer(weak_from_this(), id);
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
    const bool everyFrame = std::any_of(waiting_.cbegin(), waiting_.cend(), [](const auto &waiting) {
        return waiting.second.pace == FramePace::everyFrame;
    });
    const qint64 now = clock_.nowMs();
    const auto frameAfter = [&](quint64 frame) {
        quint64 next = frame + 1;
        if (!everyFrame)
            next += (motionStride - next % motionStride) % motionStride;
        return next;
    };
    nextFrame_ = frameAfter(frame_);
    qint64 due = gridMs_ + qint64(nextFrame_ - gridFrame_) * interval.count();
    if (due < now) {
        // Late by more than a frame (a busy event loop): the grid starts
        // again from now rather than beating to catch up.
        gridFrame_ = frame_;
        gridMs_ = now;
        due = now + qint64(nextFrame_ - frame_) * interval.count();
    }
    beat_ = clock_.singleShot(std::chrono::milliseconds(due - now), [this] { beat(); });
}

void DisplayFrames::beat()
{
    frame_ = nextFrame_;
    const bool motionFrame = frame_ % motionStride == 0;
    // Only those that waited before this beat are due; those asked for from
    // their callbacks get later ids and wait for the next one. Each is
    // taken out just before its call, so one cancelled by an earlier
    // callback (its owner gone) is never called. Waiters for slow motion
    // stay for a frame of it.
    const auto firstOfNextBeat = nextId_;
    beating_ = true;
    for (auto it = waiting_.begin(); it != waiting_.end() && it->first < firstOfNextBeat;) {
        if (!motionFrame && it->second.pace == FramePace::slowMotion) {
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
