#pragma once

#include "app/utils/reactive/subscription.h"

#include <functional>
#include <map>
#include <memory>

namespace tavrin {

// The listeners of a document, told synchronously after every operation
// that changes what a view shows. A listener added during a notification
// hears the next one; one removed during it is not called again.
class CompositionNotifier {
public:
    using Listener = std::function<void()>;

    CompositionNotifier();

    [[nodiscard]] Subscription addListener(Listener listener);
    void notify();

private:
    struct State {
        std::map<unsigned long long, std::shared_ptr<Listener>> listeners;
        unsigned long long nextId = 0;
    };
    std::shared_ptr<State> state_;
};

} // namespace tavrin
