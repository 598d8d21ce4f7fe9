#include "app/utils/event_bus/event_bus.h"

#include "app/utils/log/log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace tavrin {

namespace {

// Buffers above this many slots are given back after a burst.
constexpr std::size_t keptCapacity = 4096;

// The posted event of one delivery turn. A plain event costs less than a
// queued call (no functor object, no meta-call indirection), and Qt keeps
// posted events of one receiver in posting order among all other posted
// work of the thread, so the turn keeps its place.
const QEvent::Type deliveryEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

// Runs the bus's delivery when its turn comes, on the bus's thread.
class DeliveryReceiver : public QObject {
public:
    explicit DeliveryReceiver(std::function<void()> deliver) : deliver_(std::move(deliver)) {}

    bool event(QEvent *event) override
    {
        if (event->type() != deliveryEventType)
            return QObject::event(event);
        deliver_();
        return true;
    }

private:
    std::function<void()> deliver_;
};

} // namespace

class EventBus::State {
public:
    struct Entry {
        unsigned long long id;
        int filter; // index into `filters`, or -1 for every event
        bool active = true;
        Listener listener;
    };
    struct Filter {
        const std::type_info *eventClass;
        ClassTest test;
    };
    // Whether events of one dynamic class pass each filter: 1 yes, 0 no,
    // -1 not asked yet. Asked once per class and filter, so that delivery
    // makes no dynamic_cast per listener.
    using Verdicts = std::vector<signed char>;
    struct Pending {
        EventPtr event;
        // Listeners with a smaller id existed when the event was fired.
        unsigned long long listenersBefore;
    };

    // Sorted by id; entries stay where they are while a delivery runs, so a
    // listener may subscribe or cancel from inside its callback.
    std::vector<std::unique_ptr<Entry>> listeners;
    std::vector<Filter> filters;
    std::unordered_map<const std::type_info *, Verdicts> verdicts;
    std::vector<Pending> pending;
    std::vector<Pending> delivering;
    unsigned long long nextId = 1;
    std::size_t cancelled = 0;
    bool scheduled = false;
    bool inDelivery = false;
    // Deliveries are posted to this object, in the thread that made the bus.
    DeliveryReceiver receiver{[this] { deliver(); }};

    void schedule()
    {
        if (scheduled)
            return;
        scheduled = true;
        QCoreApplication::postEvent(&receiver, new QEvent(deliveryEventType));
    }

    void deliver()
    {
        scheduled = false;
        std::swap(pending, delivering);
        inDelivery = true;
        const std::type_info *lastClass = nullptr;
        Verdicts *classVerdicts = nullptr;
        for (const Pending &item : delivering) {
            const AppEvent &event = *item.event;
            const std::type_info *eventClass = &typeid(event);
            if (eventClass != lastClass) {
                lastClass = eventClass;
                classVerdicts = &verdicts[eventClass];
            }
            for (std::size_t i = 0; i < listeners.size(); ++i) {
                Entry &entry = *listeners[i];
                if (entry.id >= item.listenersBefore)
                    break;
                if (entry.active && passes(*classVerdicts, entry.filter, event))
                    call(entry, item.event);
            }
        }
        inDelivery = false;
        const bool large = delivering.capacity() > keptCapacity;
        delivering.clear();
        if (large)
            delivering.shrink_to_fit();
        compact();
    }

    bool passes(Verdicts &known, int filter, const AppEvent &event) const
    {
        if (filter < 0)
            return true;
        const auto index = static_cast<std::size_t>(filter);
        if (known.size() <= index)
            known.resize(filters.size(), -1);
        if (known[index] < 0)
            known[index] = filters[index].test(event) ? 1 : 0;
        return known[index] == 1;
    }

    static void call(Entry &entry, const EventPtr &event)
    {
        try {
            entry.listener(event);
        } catch (const std::exception &error) {
            Log::e(QStringLiteral("Event bus: a listener failed"), &error);
        } catch (...) {
            Log::e(QStringLiteral("Event bus: a listener failed"));
        }
    }

    void cancel(Entry *entry)
    {
        if (!entry->active)
            return;
        entry->active = false;
        ++cancelled;
        compact();
    }

    void compact()
    {
        if (inDelivery || cancelled == 0)
            return;
        std::erase_if(listeners, [](const std::unique_ptr<Entry> &entry) { return !entry->active; });
        cancelled = 0;
    }
};

EventBus::EventBus() : state_(std::make_shared<State>()) {}

EventBus::~EventBus() = default;

void EventBus::fire(EventPtr event)
{
    if (!event)
        return;
    Q_ASSERT(QThread::currentThread() == state_->receiver.thread());
    state_->pending.push_back(State::Pending{std::move(event), state_->nextId});
    state_->schedule();
}

Subscription EventBus::subscribeAll(Listener listener)
{
    return add(-1, std::move(listener));
}

int EventBus::filterOf(const std::type_info &eventClass, ClassTest test)
{
    auto &filters = state_->filters;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (*filters[i].eventClass == eventClass)
            return static_cast<int>(i);
    }
    filters.push_back(State::Filter{&eventClass, test});
    return static_cast<int>(filters.size() - 1);
}

Subscription EventBus::add(int filter, Listener listener)
{
    Q_ASSERT(QThread::currentThread() == state_->receiver.thread());
    auto entry = std::make_unique<State::Entry>(State::Entry{state_->nextId++, filter, true, std::move(listener)});
    State::Entry *raw = entry.get();
    state_->listeners.push_back(std::move(entry));
    // The entry lives until it is cancelled, so the raw pointer is safe
    // while the state is.
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, raw] {
        if (auto state = weak.lock())
            state->cancel(raw);
    });
}

std::size_t EventBus::listenerCount() const
{
    return static_cast<std::size_t>(std::count_if(state_->listeners.begin(), state_->listeners.end(),
        [](const std::unique_ptr<State::Entry> &entry) { return entry->active; }));
}

std::size_t EventBus::pendingCount() const
{
    return state_->pending.size();
}

EventBus &eventBus()
{
    static auto *const bus = new EventBus;
    return *bus;
}

} // namespace tavrin
