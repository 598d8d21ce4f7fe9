#pragma once

#include <QVariant>

namespace tavrin {

class DependencyContainer;

// The sign-in route's binding: registers the sign-in controller lazily, so
// that the page makes it at its first look-up; it goes with the route.
class LoginBinding {
public:
    static void dependencies(DependencyContainer &container, const QVariant &arguments);

    LoginBinding() = delete;
};

} // namespace tavrin
