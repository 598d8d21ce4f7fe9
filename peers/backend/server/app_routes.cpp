#include "backend/server/app_routes.h"

#include "backend/demo/backend_state.h"
#include "backend/server/api_envelope.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"

namespace tavrin {

namespace {

// The user of the request's "Authorization: Bearer <token>".
QString signedInUser(const BackendRequest &request, const BackendState &state)
{
    const QByteArray header = request.header("Authorization").trimmed();
    const qsizetype space = header.indexOf(' ');
    const QByteArray token = space < 0 ? QByteArray() : header.mid(space + 1).trimmed();
    if (token.isEmpty() || header.left(space).compare("Bearer", Qt::CaseInsensitive) != 0)
        throw AppRefusal{BackendCode::notSignedIn, QStringLiteral("Please sign in"), 401};
    const std::optional<QString> user = state.tokens.userOfAccessToken(QString::fromLatin1(token));
    if (!user)
        throw AppRefusal{BackendCode::sessionExpired,
                         QStringLiteral("Your session has expired, please sign in again"), 401};
    return *user;
}

} // namespace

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
