/*
 * Runs timers on Qt's event loop through one host object, which maps its own ids to Qt's and back.
 * Starting a timer enters it in both maps, a Qt timer event is traced from the Qt id to its entry
 * and callback, and cancelling kills the Qt timer and clears both entries.
 */
#include "app/utils/clock/real_clock.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <QHash>
#include <QObject>
#include <QTimerEvent>

#include <unordered_map>

namespace tavrin {

// Owns the Qt timers. Handles name timers by ids of their own, because Qt
// hands a timer id out again once the timer has been killed.
class RealClock::Host final : public QObject, public TimerSource {
public:
    unsigned long long start(std::chrono::milliseconds interval, bool repeat, Callback callback)
    {
        const int qtId = startTimer(interval, Qt::PreciseTimer);
        // Qt returns 0 when no timer could be started; nothing is registered yet, so throwing
        // leaves both maps as they were.
        if (qtId == 0)
            throw StateError(QStringLiteral("a timer could not be started"));
        const auto id = nextId_++;
        timers_.emplace(id, Scheduled{qtId, repeat, std::make_shared<Callback>(std::move(callback))});
        byQtId_.insert(qtId, id);
        return id;
    }

    void cancelTimer(unsigned long long id) override
    {
        const auto it = timers_.find(id);
        if (it == timers_.end())
            return;
        killTimer(it->second.qtId);
        byQtId_.remove(it->second.qtId);
        timers_.erase(it);
    }

    bool isTimerActive(unsigned long long id) const override { return timers_.contains(id); }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        const auto found = byQtId_.constFind(event->timerId());
        if (found == byQtId_.cend())
            return;
        const auto it = timers_.find(found.value());
        if (it == timers_.end())
            return;
        // The callback may cancel this timer or start others: hold it here.
        const std::shared_ptr<Callback> callback = it->second.callback;
        // A single shot is removed before its call, so it already reads as inactive inside the
        // callback and cannot fire again if that runs a nested event loop.
        if (!it->second.repeat)
            cancelTimer(found.value());
        // Exceptions must not pass through Qt's event loop, so they end here; a repeating timer
        // stays registered and fires again.
        try {
            (*callback)();
        } catch (const std::exception &error) {
            Log::e(QStringLiteral("Clock: a timer callback failed"), &error);
        } catch (...) {
            Log::e(QStringLiteral("Clock: a timer callback failed"));
        }
    }

private:
    struct Scheduled {
        int qtId;
        bool repeat;
        std::shared_ptr<Callback> callback;
    };

    std::unordered_map<unsigned long long, Scheduled> timers_;
    QHash<int, unsigned long long> byQtId_;
    unsigned long long nextId_ = 1;
};

RealClock::RealClock() : host_(std::make_shared<Host>()) {}

RealClock::~RealClock() = default;

qint64 RealClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

Timer RealClock::singleShot(std::chrono::milliseconds delay, Callback callback)
{
    // A negative delay, say -5 ms for a frame already due, becomes 0 and fires from the event
    // loop, not within this call.
    const auto id = host_->start(std::max(delay, std::chrono::milliseconds(0)), false, std::move(callback));
    return Timer(host_, id);
}

Timer RealClock::repeating(std::chrono::milliseconds interval, Callback callback)
{
    if (interval < std::chrono::milliseconds(1))
        throw ArgumentError(QStringLiteral("a repeating timer needs an interval of at least 1 ms"), QStringLiteral("interval"));
    const auto id = host_->start(interval, true, std::move(callback));
    return Timer(host_, id);
}

} // namespace tavrin
