#pragma once

#include "app/utils/reactive/subscription.h"

namespace tavrin {

// The states the application's life cycle reports.
enum class AppLifecycleState { detached, resumed, inactive, hidden, paused };

// Something that reacts to the application being paused, resumed or ended.
class AppLifecycleObserver {
public:
    virtual ~AppLifecycleObserver() = default;
    virtual void didChangeAppLifecycleState(AppLifecycleState state) = 0;
};

// The observers of the process. The window layer reports every state
// change through notify; an observer is told until its subscription ends.
// UI thread only.
class AppLifecycle {
public:
    // The observer must outlive the subscription.
    [[nodiscard]] static Subscription subscribe(AppLifecycleObserver &observer);
    // Tells every observer present now, in the order they subscribed.
    static void notify(AppLifecycleState state);

    AppLifecycle() = delete;
};

} // namespace tavrin
