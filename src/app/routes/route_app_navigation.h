#pragma once

#include "app/routes/route_navigator.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

// The application's named navigation over the shell's route navigator.
// Callers below the screens name routes as texts; a name the route table
// does not hold (a page that has not landed, a typo in a notice's link) is
// refused with a warning and leaves the stack as it was, so no caller can
// take the shell down with a name. A page that fails to open is refused the
// same way.
class RouteAppNavigation : public AppNavigation {
public:
    explicit RouteAppNavigation(RouteNavigator &navigator) : navigator_(navigator) {}

    void push(const QString &routeName, const QVariant &arguments = {}) override;
    void replaceAll(const QString &routeName, const QVariant &arguments = {}) override;
    bool back() override;
    QString currentRouteName() const override;
    // Opens a page that has no name in the route table (the debug
    // console); a page that fails to open is refused the same way.
    void pushPage(RouteDefinition route, const QVariant &arguments = {});

private:
    template <typename Open>
    void navigate(const char *how, const QString &routeName, Open open);

    RouteNavigator &navigator_;
};

} // namespace tavrin
