/*
 * Maps a settings destination to a route definition made on the spot and pushes it through the
 * app's navigation. Control runs from the enum through the switch to a factory carried by the
 * route, which creates the page when it is called. The navigation is looked up on every call, and
 * without one the request ends with a warning.
 */
#include "app/modules/settings/centre/views/settings_destination.h"

#include "app/modules/settings/about/views/about_page.h"
#include "app/modules/settings/notice/views/notice_page.h"
#include "app/modules/settings/personal/views/personal_page.h"
#include "app/modules/settings/security/views/security_page.h"
#include "app/modules/settings/social/views/social_page.h"
#include "app/modules/settings/system/views/system_page.h"
#include "app/routes/route_app_navigation.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"

namespace tavrin {

namespace {

template <typename Page>
RouteDefinition pageRoute(const char *name)
{
    return {QString::fromLatin1(name),
            [](const QVariant &) { return std::make_unique<Page>(DependencyContainer::instance()); }, {}};
}

RouteDefinition routeOf(SettingsDestination destination)
{
    switch (destination) {
    case SettingsDestination::security: return pageRoute<SecurityPage>("/settings/security");
    case SettingsDestination::notice: return pageRoute<NoticePage>("/settings/notice");
    case SettingsDestination::social: return pageRoute<SocialPage>("/settings/social");
    case SettingsDestination::system: return pageRoute<SystemPage>("/settings/system");
    case SettingsDestination::personal: return pageRoute<PersonalPage>(settingsPersonalRoute);
    // About shares the final return, which also gives a value outside the enum a page, so the
    // function returns on every path.
    case SettingsDestination::about: break;
    }
    return pageRoute<AboutPage>("/settings/about");
}

} // namespace

void openSettingsDestination(SettingsDestination destination)
{
    const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>();
    if (!navigation) {
        Log::w(QStringLiteral("Settings: no navigation; the page is not opened"));
        return;
    }
    // Pushing a route definition needs a RouteAppNavigation; with another kind of navigation the
    // call does nothing.
    if (const auto routes = std::dynamic_pointer_cast<RouteAppNavigation>(navigation))
        routes->pushPage(routeOf(destination));
}

} // namespace tavrin
