#include "backend/server/app_routes.h"

#include "backend/server/api_envelope.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/signed_in_user.h"

namespace tavrin {

QString AppRoutes::path(const QString &action)
{
    return BackendPaths::app() + QStringLiteral("/app-api/v1/") + action;
}

void AppRoutes::open(const QString &action, Handler handler)
{
    add(action, std::move(handler), false);
}

void AppRoutes::signedIn(const QString &action, Handler handler)
{
    add(action, std::move(handler), true);
}

void AppRoutes::add(const QString &action, Handler handler, bool needsUser)
{
    routes_.add("POST", path(action),
                [&state = state_, handler = std::move(handler), needsUser](const BackendRequest &request) {
                    try {
                        const QString user = needsUser ? signedInUser(request, state) : QString();
                        return ApiEnvelope::success(handler(AppCall{request, state, user}));
                    } catch (const AppRefusal &refusal) {
                        return ApiEnvelope::failure(refusal.code, refusal.msg, refusal.status);
                    }
                });
}

} // namespace tavrin
