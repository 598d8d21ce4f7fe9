#pragma once

#include "app/utils/event_bus/app_event.h"
#include "app/utils/reactive/subscription.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tavrin {

// The broadcast bus of plain events between parts that do not know each
// other. `fire` only queues: in a later turn of the event loop each
// listener that existed when the event was fired receives it, in firing
// order, never inside the firing call. One queued turn delivers every event
// waiting at that moment; events fired during a delivery wait for the next
// turn. The bus keeps no history. Listeners are called on the thread that
// made the bus (the UI thread); a listener that throws is logged and the
// others still hear the event.
class EventBus {
public:
    using EventPtr = std::shared_ptr<const AppEvent>;
    using Listener = std::function<void(const EventPtr &)>;

    EventBus();
    ~EventBus();
    EventBus(const EventBus &) = delete;
    EventBus &operator=(const EventBus &) = delete;

    // Queues the event for the listeners present now; a null event is ignored.
    void fire(EventPtr event);

    template <std::derived_from<AppEvent> Event>
    void fire(Event event)
    {
        fire(EventPtr(std::make_shared<const Event>(std::move(event))));
    }

    // Listens to the events that are instances of Event (subclasses
    // included). The listener takes `const Event &`, or
    // `const std::shared_ptr<const Event> &` to keep the event.
    template <std::derived_from<AppEvent> Event, typename Callback>
    [[nodiscard]] Subscription subscribe(Callback listener)
    {
        const int filter = filterOf(typeid(Event), &isInstance<Event>);
        return add(filter, [listener = std::move(listener)](const EventPtr &event) mutable {
            if constexpr (std::is_invocable_v<Callback &, const Event &>)
                listener(static_cast<const Event &>(*event));
            else
                listener(std::static_pointer_cast<const Event>(event));
        });
    }

    // Listens to every event, of every class.
    [[nodiscard]] Subscription subscribeAll(Listener listener);

    std::size_t listenerCount() const;
    // Events fired and not yet delivered.
    std::size_t pendingCount() const;

private:
    using ClassTest = bool (*)(const AppEvent &);

    template <typename Event>
    static bool isInstance(const AppEvent &event)
    {
        return dynamic_cast<const Event *>(&event) != nullptr;
    }

    // The index of the class filter; -1 stands for every event.
    int filterOf(const std::type_info &eventClass, ClassTest test);
    Subscription add(int filter, Listener listener);

    class State;
    std::shared_ptr<State> state_;
};

// The process-wide bus: made on first use (on the UI thread), never closed.
EventBus &eventBus();

} // namespace tavrin
