#include "app/modules/settings/deleteAccount/views/route_close_hook.h"

#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

// Each hook under a tag of its own, so that closing one page never ends
// the hook of the page that replaced it.
QString nextTag()
{
    static quint64 counter = 0;
    return QStringLiteral("routeCloseHook-%1").arg(++counter);
}

} // namespace

std::shared_ptr<RouteCloseHook> RouteCloseHook::install(DependencyContainer &container, std::function<void()> onClose)
{
    std::shared_ptr<RouteCloseHook> hook(new RouteCloseHook(container, nextTag(), std::move(onClose)));
    return container.put<RouteCloseHook>(hook, {.tag = hook->tag_});
}

RouteCloseHook::RouteCloseHook(DependencyContainer &container, QString tag, std::function<void()> onClose)
    : container_(container), tag_(std::move(tag)), onClose_(std::move(onClose))
{
}

RouteCloseHook::~RouteCloseHook() = default;

void RouteCloseHook::close()
{
    // Removing the registration closes it; a hook its route has closed
    // already is gone from the container and has run.
    container_.remove<RouteCloseHook>(tag_);
}

void RouteCloseHook::onClose()
{
    if (const auto action = std::exchange(onClose_, {}))
        action();
}

} // namespace tavrin
