#pragma once

#include "app/utils/reactive/subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tavrin {

// A synchronous broadcast: every listener is called inside notify, in the
// order it subscribed. A listener added during a notification hears the
// next one; a listener removed during it is not called again. After close
// nothing is delivered and new listeners are not kept.
template <typename... Args>
class ChangeListeners {
public:
    using Listener = std::function<void(const Args &...)>;

    ChangeListeners() : state_(std::make_shared<State>()) {}
    ChangeListeners(const ChangeListeners &) = delete;
    ChangeListeners &operator=(const ChangeListeners &) = delete;
    ~ChangeListeners() { close(); }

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

    void notify(const Args &...args) const
    {
        const std::shared_ptr<State> state = state_;
        if (state->closed || state->listeners.empty())
            return;
        std::vector<std::weak_ptr<Listener>> snapshot;
        snapshot.reserve(state->listeners.size());
        for (const auto &[id, listener] : state->listeners)
            snapshot.push_back(listener);
        for (const auto &weak : snapshot) {
            if (state->closed)
                return;
            if (auto listener = weak.lock())
                (*listener)(args...);
        }
    }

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
        bool closed = false;
    };

    std::shared_ptr<State> state_;
};

} // namespace tavrin
