#pragma once

#include <QVariant>

namespace tavrin {

class DependencyContainer;

// The start route's binding: registers the start controller at once (not
// lazily), so the boot wait starts before the start screen is built. The
// controller reads the stored user, moves on through the application's
// navigation and signs in through the global service, all looked up in the
// container.
class StartBinding {
public:
    static void dependencies(DependencyContainer &container, const QVariant &arguments);

    StartBinding() = delete;
};

} // namespace tavrin
