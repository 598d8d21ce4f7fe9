#pragma once

#include "app/utils/container/dependency_container.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

// One entry of a route table: the path, the page it builds and the binding
// that registers the page's controllers. The binding runs first, with the
// route's scope current, so its registrations are removed with the route;
// then the page is built. Both get the route's arguments.
struct RouteDefinition {
    using PageFactory = std::function<std::unique_ptr<QWidget>(const QVariant &arguments)>;
    using Binding = std::function<void(DependencyContainer &container, const QVariant &arguments)>;

    QString name;
    PageFactory page;
    Binding binding; // may be empty
};

} // namespace tavrin
