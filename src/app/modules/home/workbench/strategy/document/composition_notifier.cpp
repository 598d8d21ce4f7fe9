/*
 * Keeps listeners in a map under rising ids, so notify() calls them in the order they were added,
 * and each Subscription removes its own entry.
 */
#include "app/modules/home/workbench/strategy/document/composition_notifier.h"

#include <vector>

namespace tavrin {

CompositionNotifier::CompositionNotifier() : state_(std::make_shared<State>()) {}

Subscription CompositionNotifier::addListener(Listener listener)
{
    const auto id = state_->nextId++;
    state_->listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
    // A weak pointer lets a Subscription outlive the notifier: its removal then does nothing.
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
        if (auto state = weak.lock())
            state->listeners.erase(id);
    });
}

void CompositionNotifier::notify()
{
    // This copy keeps the state alive even if a listener destroys the notifier. The snapshot below
    // lets listeners add or remove entries without disturbing the loop.
    const std::shared_ptr<State> state = state_;
    std::vector<std::pair<unsigned long long, std::weak_ptr<Listener>>> current;
    current.reserve(state->listeners.size());
    for (const auto &[id, listener] : state->listeners)
        current.emplace_back(id, listener);
    for (const auto &[id, weak] : current) {
        if (!state->listeners.contains(id))
            continue;
        // The lock keeps a listener alive while it runs, even if it removes itself.
        if (const std::shared_ptr<Listener> listener = weak.lock())
            (*listener)();
    }
}

} // namespace tavrin
