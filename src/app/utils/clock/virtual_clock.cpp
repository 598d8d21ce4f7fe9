/*
 * Timers wait in a Schedule that the clock shares with the handles it gives out, which hold it
 * only weakly. advanceBy fixes a target time, then alternates between fireNext, which runs one
 * callback with the time set to its due moment, and drainPostedEvents, which lets queued Qt events
 * react and schedule more timers. Those join the same queue, so the loop picks them up if they
 * fall due by the target. Time changes only inside an advance.
 */
#include "app/utils/clock/virtual_clock.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <map>
#include <unordered_map>
#include <utility>

namespace tavrin {

namespace {

// Counts the events the application delivers, so that draining the queue
// knows when a pass found nothing left to deliver.
class DeliveryCounter final : public QObject {
public:
    unsigned long long count = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }
};

// Delivers the posted events, including those posted while delivering,
// until a pass delivers none.
void drainPostedEvents()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    DeliveryCounter counter;
    application->installEventFilter(&counter);
    constexpr int maximumPasses = 100000;
    int pass = 0;
    for (; pass < maximumPasses; ++pass) {
        const auto before = counter.count;
        QCoreApplication::sendPostedEvents();
        if (counter.count == before)
            break;
    }
    application->removeEventFilter(&counter);
    // A queue that runs dry leaves the loop by its break, with pass below the bound; equality here
    // means the bound stopped it.
    if (pass == maximumPasses)
        Log::w(QStringLiteral("VirtualClock: the posted events never ran out"));
}

} // namespace

// queue_ gives the firing order and timers_ the details by id; add, cancelTimer and fireNext
// change the two together. The order number in the queue's key keeps timers due at the same
// millisecond apart.
class VirtualClock::Schedule final : public TimerSource {
public:
    struct Scheduled {
        qint64 due;
        unsigned long long order;
        std::chrono::milliseconds interval; // zero for a single shot
        std::shared_ptr<Callback> callback;
    };

    qint64 now;
    bool advancing = false;

    explicit Schedule(qint64 start) : now(start) {}

    unsigned long long add(std::chrono::milliseconds delay, std::chrono::milliseconds interval, Callback callback)
    {
        const auto id = nextId_++;
        Scheduled entry{now + std::max<qint64>(delay.count(), 0), nextOrder_++, interval,
                        std::make_shared<Callback>(std::move(callback))};
        queue_.emplace(std::pair(entry.due, entry.order), id);
        timers_.emplace(id, std::move(entry));
        return id;
    }

    void cancelTimer(unsigned long long id) override
    {
        const auto it = timers_.find(id);
        if (it == timers_.end())
            return;
        queue_.erase(std::pair(it->second.due, it->second.order));
        timers_.erase(it);
    }

    bool isTimerActive(unsigned long long id) const override { return timers_.contains(id); }

    std::size_t size() const { return timers_.size(); }

    // Fires the earliest timer due at or before the limit; false when none is.
    bool fireNext(qint64 limit)
    {
        const auto first = queue_.begin();
        if (first == queue_.end() || first->first.first > limit)
            return false;
        const auto id = first->second;
        queue_.erase(first);
        Scheduled &entry = timers_.at(id);
        // Callbacks read their due time as now, so a timer they schedule counts from it: going
        // from 0 to a target of 100, a timer due at 30 that schedules one of 50 ms gives a due
        // time of 80, still within the advance.
        now = std::max(now, entry.due);
        // This copy keeps the callable alive when the callback cancels its own timer, which erases
        // the entry. The entry must not be touched once the callback runs.
        const std::shared_ptr<Callback> callback = entry.callback;
        // Settled before the callback runs, so inside it a repeating timer is active and can be
        // cancelled, while a single shot is already gone. An interval of 40 advanced by 100 from 0
        // fires at 40 and 80, then waits for 120.
        if (entry.interval.count() > 0) {
            entry.due += entry.interval.count();
            entry.order = nextOrder_++;
            queue_.emplace(std::pair(entry.due, entry.order), id);
        } else {
            timers_.erase(id);
        }
        try {
            (*callback)();
        } catch (const std::exception &error) {
            Log::e(QStringLiteral("Clock: a timer callback failed"), &error);
        } catch (...) {
            Log::e(QStringLiteral("Clock: a timer callback failed"));
        }
        return true;
    }

private:
    std::map<std::pair<qint64, unsigned long long>, unsigned long long> queue_;
    std::unordered_map<unsigned long long, Scheduled> timers_;
    // Starts at 1 because Timer takes id 0 for no timer.
    unsigned long long nextId_ = 1;
    unsigned long long nextOrder_ = 1;
};

VirtualClock::VirtualClock(qint64 startMs) : schedule_(std::make_shared<Schedule>(startMs)) {}

VirtualClock::~VirtualClock() = default;

qint64 VirtualClock::nowMs() const
{
    return schedule_->now;
}

Timer VirtualClock::singleShot(std::chrono::milliseconds delay, Callback callback)
{
    return Timer(schedule_, schedule_->add(delay, std::chrono::milliseconds(0), std::move(callback)));
}

Timer VirtualClock::repeating(std::chrono::milliseconds interval, Callback callback)
{
    // The schedule reads an interval of zero as a single shot, so a repeating timer of zero would
    // fire just once.
    if (interval < std::chrono::milliseconds(1))
        throw ArgumentError(QStringLiteral("a repeating timer needs an interval of at least 1 ms"), QStringLiteral("interval"));
    return Timer(schedule_, schedule_->add(interval, interval, std::move(callback)));
}

void VirtualClock::advanceBy(std::chrono::milliseconds duration)
{
    if (duration.count() < 0)
        throw ArgumentError(QStringLiteral("time cannot move backward"), QStringLiteral("duration"));
    if (schedule_->advancing)
        throw StateError(QStringLiteral("the virtual clock is already advancing"));
    // Held: a callback may destroy this clock.
    const std::shared_ptr<Schedule> schedule = schedule_;
    schedule->advancing = true;
    const qint64 target = schedule->now + duration.count();
    drainPostedEvents();
    while (schedule->fireNext(target))
        drainPostedEvents();
    // Covers the stretch after the last timer fired, or the whole duration when none was due.
    schedule->now = target;
    schedule->advancing = false;
}

void VirtualClock::runPending()
{
    advanceBy(std::chrono::milliseconds(0));
}

std::size_t VirtualClock::pendingTimers() const
{
    return schedule_->size();
}

} // namespace tavrin
