/*
 * Opens a container scope on construction and hands its id back once, on dispose() or destruction,
 * whichever comes first.
 */
#include "app/utils/container/route_scope.h"

namespace tavrin {

RouteScope::RouteScope(QString name, DependencyContainer &container)
    : container_(container), name_(std::move(name)), id_(container.openScope())
{
}

RouteScope::~RouteScope()
{
    dispose();
}

void RouteScope::makeCurrent()
{
    if (!disposed_)
        container_.makeScopeCurrent(id_);
}

bool RouteScope::isCurrent() const
{
    return !disposed_ && container_.isScopeCurrent(id_);
}

void RouteScope::dispose()
{
    if (disposed_)
        return;
    // Set first, so a nested dispose() returns at once.
    disposed_ = true;
    container_.disposeScope(id_);
}

} // namespace tavrin
