/*
 * Checks a named request against the navigator's table before running it, and turns a standard
 * exception from opening a page into a logged warning that does not reach the caller. Going back
 * passes straight through.
 */
#include "app/routes/route_app_navigation.h"

#include "app/utils/log/log.h"
#include "app/utils/log/log_excerpt.h"

#include <exception>

namespace tavrin {

namespace {

// Route names may come from a server (a notice's link).
constexpr qsizetype kShownName = 80;

} // namespace

template <typename Open>
void RouteAppNavigation::navigate(const char *how, const QString &routeName, Open open)
{
    // The navigator throws for an unknown name, so the check comes first; the log shows an excerpt
    // because such a name may have any length.
    if (!navigator_.hasRoute(routeName)) {
        Log::w(QStringLiteral("Navigation: no page is registered for %1; %2 refused")
                   .arg(logExcerpt(routeName, kShownName), QLatin1String(how)));
        return;
    }
    try {
        open();
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("Navigation: %1 of %2 failed").arg(QLatin1String(how), routeName), &error);
    }
}

void RouteAppNavigation::push(const QString &routeName, const QVariant &arguments)
{
    navigate("push", routeName, [&] { navigator_.push(routeName, arguments); });
}

void RouteAppNavigation::replaceAll(const QString &routeName, const QVariant &arguments)
{
    navigate("replaceAll", routeName, [&] { navigator_.replaceAll(routeName, arguments); });
}

bool RouteAppNavigation::back()
{
    return navigator_.back();
}

// No table check here: the route brings its own page factory, and its name need not be registered.
void RouteAppNavigation::pushPage(RouteDefinition route, const QVariant &arguments)
{
    try {
        navigator_.pushPage(std::move(route), arguments);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("Navigation: pushPage failed"), &error);
    }
}

QString RouteAppNavigation::currentRouteName() const
{
    // The first call gives the observable, the second reads its value.
    return navigator_.currentRoute()();
}

} // namespace tavrin
