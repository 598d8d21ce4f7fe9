#pragma once

#include <QString>
#include <QVariant>

namespace tavrin {

// The named-route navigation of the application, as code below the screens
// sees it: the shell's route navigator implements it and start-up registers
// it in the dependency container under this type. Layers that must move
// the user (the HTTP layer's return to "/login" at the end of a session)
// use it without knowing any widget.
class AppNavigation {
public:
    virtual ~AppNavigation() = default;

    // Opens the named route on top of the stack.
    virtual void push(const QString &routeName, const QVariant &arguments = {}) = 0;
    // Removes every route, then opens the named one.
    virtual void replaceAll(const QString &routeName, const QVariant &arguments = {}) = 0;
    // Closes the top route; false when it is the only one.
    virtual bool back() = 0;
    // The name of the top route; empty while no route is open.
    virtual QString currentRouteName() const = 0;
};

} // namespace tavrin
