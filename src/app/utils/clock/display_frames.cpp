#include "app/utils/clock/display_frames.h"

#include "app/utils/clock/clock.h"
#include "app/utils/log/log.h"

#include <exception>

namespace tavrin {

Timer DisplayFrames::atNextFrame(std::function<void()> callback)
{
    const auto id = nextId_++;
    waiting_.emplace(id, std::move(callback));
    if (!beat_.isActive()) {
        ++frame_;
        beat_ = clock_.repeating(interval, [this] { beat(); });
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

void DisplayFrames::beat()
{
    ++frame_;
    // Only those that waited before this beat are due; those asked for from
    // their callbacks get later ids and wait for the next one. Each is
    // taken out just before its call, so one cancelled by an earlier
    // callback (its owner gone) is never called.
    const auto firstOfNextBeat = nextId_;
    while (!waiting_.empty() && waiting_.begin()->first < firstOfNextBeat) {
        const auto callback = std::move(waiting_.extract(waiting_.begin()).mapped());
        try {
            callback();
        } catch (const std::exception &error) {
            Log::e(QStringLiteral("Display frames: a frame callback failed"), &error);
        } catch (...) {
            Log::e(QStringLiteral("Display frames: a frame callback failed"));
        }
    }
    if (waiting_.empty())
        beat_.cancel();
}

} // namespace tavrin
