/*
 * Opens a page through the route navigation found in the dependency container and steps back
 * through the account flow's shared navigation.
 */
#include "app/modules/settings/editors/views/profile_pages.h"

#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/routes/route_app_navigation.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"

namespace tavrin {

void ProfilePages::push(const QString &name, Build build)
{
    // The cast gives null for an empty result as well as for a navigation of another type, so one
    // check covers both.
    const auto routes =
        std::dynamic_pointer_cast<RouteAppNavigation>(DependencyContainer::instance().tryFind<AppNavigation>());
    if (!routes) {
        Log::w(QStringLiteral("Profile: no route navigation; %1 not opened").arg(name));
        return;
    }
    routes->pushPage({name, [build = std::move(build)](const QVariant &) { return build(); }, {}});
}

void ProfilePages::back()
{
    WidgetAccountFlowNavigation::shared()->back();
}

} // namespace tavrin
