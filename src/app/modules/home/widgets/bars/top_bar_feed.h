#pragma once

#include "app/utils/reactive/subscription.h"

#include <functional>
#include <vector>

namespace tavrin {

// One value a part of the top bar shows: how to read it and how to hear
// that it changed. An empty feed means its source is not there.
template <typename T>
struct TopBarFeed {
    std::function<T()> read;
    // Calls back after every change; the subscriptions end the listening.
    std::function<std::vector<Subscription>(std::function<void()>)> watch;

    explicit operator bool() const { return bool(read); }
    // Reads once now and again after each change.
    std::vector<Subscription> follow(std::function<void(const T &)> show) const
    {
        if (!read)
            return {};
        show(read());
        if (!watch)
            return {};
        return watch([read = read, show] { show(read()); });
    }
};

} // namespace tavrin
