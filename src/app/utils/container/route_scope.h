#pragma once

#include "app/utils/container/dependency_container.h"

#include <QString>

namespace tavrin {

// The registrations of one route. While the scope is current, whatever is
// registered in the container without being permanent belongs to it (the
// route's binding, its page, the handlers that run while the route is on
// top); disposing the scope closes and removes them, newest first.
// Factories registered with `recreate` stay registered without their
// instance. Destroying the scope disposes it. A scope must not outlive its
// container.
class RouteScope {
public:
    explicit RouteScope(QString name, DependencyContainer &container = DependencyContainer::instance());
    ~RouteScope();
    RouteScope(const RouteScope &) = delete;
    RouteScope &operator=(const RouteScope &) = delete;

    const QString &name() const noexcept { return name_; }

    void makeCurrent();
    bool isCurrent() const;

    void dispose();
    bool isDisposed() const noexcept { return disposed_; }

private:
    DependencyContainer &container_;
    QString name_;
    unsigned long long id_;
    bool disposed_ = false;
};

} // namespace tavrin
