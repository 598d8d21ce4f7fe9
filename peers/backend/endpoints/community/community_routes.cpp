/*
 * Registers community handlers so that each one runs behind AppRoutes' sign-in handling and then
 * the demo account check. POST actions go straight through AppRoutes, while get and postAt share
 * addAt, which builds the handler elsewhere and registers it under another method or path.
 */
#include "backend/endpoints/community/community_routes.h"

#include "backend/demo/demo_account.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"

namespace tavrin {

namespace {

// Wraps a handler so that the account is compared before any of its code runs. Handlers rely on
// this when they use DemoAccount::userId() as the caller.
AppRoutes::Handler demoAccountOnly(AppRoutes::Handler handler)
{
    return [handler = std::move(handler)](const AppCall &call) {
        if (call.user != DemoAccount::userId())
            throw AppRefusal{BackendCode::notAllowed, QStringLiteral("The community is open to the demo account only")};
        return handler(call);
    };
}

} // namespace

CommunityRoutes::CommunityRoutes(BackendRouteTable &routes, BackendState &state) : routes_(routes), state_(state) {}

void CommunityRoutes::post(const QString &action, AppRoutes::Handler handler)
{
    AppRoutes(routes_, state_).signedIn(action, demoAccountOnly(std::move(handler)));
}

void CommunityRoutes::get(const QString &action, AppRoutes::Handler handler)
{
    addAt("GET", AppRoutes::path(action), std::move(handler));
}

void CommunityRoutes::postAt(const QString &path, AppRoutes::Handler handler)
{
    addAt("POST", BackendPaths::app() + path, std::move(handler));
}

void CommunityRoutes::addAt(QByteArray method, const QString &path, AppRoutes::Handler handler)
{
    // AppRoutes builds the signed-in handler in a table of its own; only
    // that handler moves to the real table, at the method and path asked.
    BackendRouteTable scratch;
    // The name serves only as the key in the scratch table. Registration and find must use the
    // same one, because the result of find is dereferenced unchecked.
    const QString action = QStringLiteral("community");
    AppRoutes(scratch, state_).signedIn(action, demoAccountOnly(std::move(handler)));
    // What find returns belongs to scratch, which is destroyed when this method returns, so it is
    // handed over here.
    routes_.add(std::move(method), path, *scratch.find("POST", AppRoutes::path(action)));
}

} // namespace tavrin
