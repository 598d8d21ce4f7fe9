#pragma once

#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace tavrin {

// A reactive field: holds a value and tells its listeners synchronously,
// inside the assignment, when the value changes. The first assignment after
// construction always notifies, even with an equal value, so that a
// listener learns that the field has been set at least once.
template <typename T>
class Observable {
public:
    using Listener = std::function<void(const T &)>;

    explicit Observable(T initial = T{}) : value_(std::move(initial)) {}
    Observable(const Observable &) = delete;
    Observable &operator=(const Observable &) = delete;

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

    // Changes the value where it is, without the copy and the comparison an
    // assignment makes: the change edits the value and returns whether it
    // changed anything, and only then are the listeners told.
    template <typename Change>
    void modify(Change &&change)
    {
        assigned_ = true;
        if (std::forward<Change>(change)(value_))
            notify();
    }

    // The listener is called on every later change; the subscription ends
    // with its owner. A listener added during a notification hears the next
    // one; a listener removed during it is not called again. A listener that
    // assigns again lets every listener hear the newer value, and the rest
    // of the older round is dropped.
    [[nodiscard]] Subscription subscribe(Listener listener) const { return listeners_.subscribe(std::move(listener)); }

    std::size_t listenerCount() const noexcept { return listeners_.listenerCount(); }

private:
    void notify() { listeners_.notifyLatest(value_); }

    T value_;
    bool assigned_ = false;
    ListenerList<T> listeners_;
};

} // namespace tavrin
