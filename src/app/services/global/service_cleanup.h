#pragma once

#include "app/services/global/retired_services.h"
#include "app/utils/container/dependency_container.h"

#include <functional>
#include <memory>

namespace tavrin {

// The retire function of the T registered in the process container now:
// when run, it marks that instance retired, calls close with it (when
// given) and removes T from the container by force, which runs the
// instance's own close hook. It acts once per instance, whichever retire
// function reaches it first, and never removes a newer T registered since.
// With no T registered now it does nothing.
template <typename T>
std::function<void()> captureServiceCleanup(std::function<void(T &)> close = {})
{
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<T>())
        return [] {};
    const std::shared_ptr<T> captured = container.tryFind<T>();
    if (!captured)
        return [] {};
    // Weak: a pending retire keeps nothing alive.
    return [weak = std::weak_ptr<T>(captured), close = std::move(close)] {
        const std::shared_ptr<T> service = weak.lock();
        if (!service || RetiredServices::isRetired(service))
            return;
        RetiredServices::markRetired(service);
        if (close)
            close(*service);
        DependencyContainer &current = DependencyContainer::instance();
        if (current.isRegistered<T>() && current.tryFind<T>() == service)
            current.remove<T>({}, true);
    };
}

} // namespace tavrin
