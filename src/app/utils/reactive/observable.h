#pragma once

#include "app/utils/reactive/subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

// A reactive field: holds a value and tells its listeners synchronously,
// inside the assignment, when the value changes. The first assignment after
// construction always notifies, even with an equal value, so that a
// listener learns that the field has been set at least once.
template <typename T>
class Observable {
public:
    using Listener = std::function<void(const T &)>;

    explicit Observable(T initial = T{}) : value_(std::move(initial)), state_(std::make_shared<State>()) {}
    Observable(const Observable &) = delete;
    Observable &operator=(const Observable &) = delete;
    ~Observable() { state_->destroyed = true; }

    const T &value() const noexcept { return value_; }
    const T &operator()() const noexcept { return value_; }

    void set(T next)
    {
        const bool first = !assigned_;
        assigned_ = true;
        if (!first && next == value_)
            return;
        value_ = std::move(next);
        notify();
    }
    Observable &operator=(T next)
    {
        set(std::move(next));
        return *this;
    }

    // Tells every listener the current value again (for values changed in place).
    void refresh() { notify(); }

    // The listener is called on every later change; the subscription ends
    // with its owner. A listener added during a notification hears the next
    // one; a listener removed during it is not called again. Subscribing
    // does not change the value, so readers holding a const reference may
    // listen too.
    [[nodiscard]] Subscription subscribe(Listener listener) const
    {
        const auto id = state_->nextId++;
        state_->listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->listeners.erase(id);
        });
    }

    std::size_t listenerCount() const noexcept { return state_->listeners.size(); }

private:
    struct State {
        std::map<unsigned long long, std::shared_ptr<Listener>> listeners;
        unsigned long long nextId = 0;
        // Moves on every notification; a notification that finds it moved
        // has been overtaken by a newer one started inside a listener.
        unsigned long long generation = 0;
        bool destroyed = false;
    };

    void notify()
    {
        const std::shared_ptr<State> state = state_;
        const auto generation = ++state->generation;
        if (state->listeners.empty())
            return;
        std::vector<std::weak_ptr<Listener>> snapshot;
        snapshot.reserve(state->listeners.size());
        for (const auto &[id, listener] : state->listeners)
            snapshot.push_back(listener);
        for (const auto &weak : snapshot) {
            // A listener that assigned again has let every listener hear the
            // newer value already: the rest of this round would hand them
            // the older one after it. A listener may also end the owner.
            if (state->destroyed || state->generation != generation)
                return;
            if (auto listener = weak.lock())
                (*listener)(value_);
        }
    }

    T value_;
    bool assigned_ = false;
    std::shared_ptr<State> state_;
};

} // namespace tavrin
