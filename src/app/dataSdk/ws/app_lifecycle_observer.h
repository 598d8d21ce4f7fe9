#pragma once

#include <vector>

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
// change through notify; observers add and remove themselves. UI thread only.
class AppLifecycle {
public:
    static void addObserver(AppLifecycleObserver *observer);
    static void removeObserver(AppLifecycleObserver *observer);
    // Tells every observer present now, in the order they were added.
    static void notify(AppLifecycleState state);

    AppLifecycle() = delete;

private:
    static std::vector<AppLifecycleObserver *> &observers();
};

} // namespace tavrin
