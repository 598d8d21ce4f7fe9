#include "backend/endpoints/old_security_question_endpoints.h"

#include "app/utils/json/json_value.h"
#include "backend/demo/backend_state.h"
#include "backend/server/api_envelope.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/old_api_envelope.h"

#include <QUrl>

namespace tavrin {

namespace {

BackendResponse question(const BackendRequest &request, const QString &prefix, const QString &known,
                         const QString &securityQuestion)
{
    const QString segment = request.encodedPath.mid(prefix.size());
    if (request.method != "POST" || segment.isEmpty() || segment.contains(QLatin1Char('/')))
        return ApiEnvelope::failure(BackendCode::notAvailable, QStringLiteral("Not available"), 404);
    const QString account = QUrl::fromPercentEncoding(segment.toUtf8());
    if (account != known)
        return OldApiEnvelope::failure(OldApiEnvelope::notFound, QStringLiteral("No such account"),
                                       JsonObject{{QStringLiteral("question"), QString()}});
    return OldApiEnvelope::success(JsonObject{{QStringLiteral("question"), securityQuestion}});
}

void installOne(BackendRouteTable &routes, const BackendState &state, const QString &action, bool byMobile)
{
    const QString prefix = BackendPaths::app() + QStringLiteral("/api/mob/ucenter/user/") + action + QLatin1Char('/');
    routes.addFallback(prefix, [&state, prefix, byMobile](const BackendRequest &request) {
        const DemoUser &user = state.settings.demoUser;
        return question(request, prefix, byMobile ? user.mobile : user.username, user.securityQuestion);
    });
}

} // namespace

void OldSecurityQuestionEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    installOne(routes, state, QStringLiteral("getPasswordQuestionByPhoneNumber"), true);
    installOne(routes, state, QStringLiteral("getPasswordQuestionByEmail"), false);
}

} // namespace tavrin
