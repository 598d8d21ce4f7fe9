#pragma once

#include <QVariant>

namespace tavrin {

class DependencyContainer;

// The home route's binding: registers the home controller lazily (made at
// its first lookup, disposed with the route).
class HomeBinding {
public:
    static void dependencies(DependencyContainer &container, const QVariant &arguments);

    HomeBinding() = delete;
};

} // namespace tavrin
