#pragma once

#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <functional>

namespace tavrin {

// One docked width that several panels, possibly in several workspaces,
// follow together. Never below 32 logical pixels.
class SharedPanelWidth {
public:
    using OnChanged = std::function<void(double width)>;

    static constexpr double minimumWidth = 32;

    // Starts at the initial width when it is finite and at least 32, else 32.
    SharedPanelWidth(OnChanged onChanged, double initialWidth);
    SharedPanelWidth(const SharedPanelWidth &) = delete;
    SharedPanelWidth &operator=(const SharedPanelWidth &) = delete;

    double width() const noexcept { return width_; }

    // Ignores infinite and NaN widths and raises smaller ones to 32; on a
    // change tells `onChanged`, then the listeners.
    void resize(double width);

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const
    {
        return listeners_.subscribe(std::move(listener));
    }

private:
    OnChanged onChanged_;
    double width_;
    ListenerList<> listeners_;
};

} // namespace tavrin
