#pragma once

#include "app/utils/reactive/subscription.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

// The listeners of one source, told synchronously, in the order they
// subscribed. A listener added during a notification hears the next one; a
// listener removed during it is not called again. A listener may destroy
// the owner of the list: the round then stops. After close nothing is
// delivered and new listeners are not kept.
template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(const Args &...)>;

    ListenerList() : state_(std::make_shared<State>()) {}
    ListenerList(const ListenerList &) = delete;
    ListenerList &operator=(const ListenerList &) = delete;
    // The listeners move with the list; the moved-from list starts empty.
    ListenerList(ListenerList &&other) noexcept : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    ListenerList &operator=(ListenerList &&other) noexcept
    {
        if (this != &other) {
            close();
            state_ = std::exchange(other.state_, std::make_shared<State>());
        }
        return *this;
    }
    ~ListenerList() { close(); }

    // Subscribing changes nothing that readers see, so holders of a const
    // reference may listen too.
    [[nodiscard]] Subscription subscribe(Listener listener) const
    {
        if (state_->closed)
            return {};
        const auto id = state_->nextId++;
        state_->listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->listeners.erase(id);
        });
    }

    // Every listener hears this notification, even one that a listener
    // starts inside it.
    void notify(const Args &...args) { deliver(false, args...); }

    // For the latest state only: a round overtaken by a newer notification,
    // started by one of its listeners, stops, because the rest of its
    // listeners have already heard the newer state and must not hear the
    // older one after it.
    void notifyLatest(const Args &...args) { deliver(true, args...); }

    void close()
    {
        state_->closed = true;
        state_->listeners.clear();
    }

    bool isClosed() const noexcept { return state_->closed; }
    std::size_t listenerCount() const noexcept { return state_->listeners.size(); }

private:
    struct State {
        std::map<unsigned long long, std::shared_ptr<Listener>> listeners;
        unsigned long long nextId = 0;
        // Moves on with every notification.
        unsigned long long generation = 0;
        bool closed = false;
    };

    void deliver(bool stopWhenOvertaken, const Args &...args)
    {
        // Held locally: a listener may destroy this list.
        const std::shared_ptr<State> state = state_;
        const auto generation = ++state->generation;
        if (state->closed || state->listeners.empty())
            return;
        std::vector<std::weak_ptr<Listener>> snapshot;
        snapshot.reserve(state->listeners.size());
        for (const auto &entry : state->listeners)
            snapshot.push_back(entry.second);
        for (const auto &weak : snapshot) {
            if (state->closed || (stopWhenOvertaken && state->generation != generation))
                return;
            if (auto listener = weak.lock())
                (*listener)(args...);
        }
    }

    std::shared_ptr<State> state_;
};

} // namespace tavrin
