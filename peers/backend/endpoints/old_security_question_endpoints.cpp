/*
 * Looks up an account's security question by the name at the end of the URL path. installOne()
 * registers a fallback route for each kind of account name, and question() cuts the name out of
 * the path, decodes it and finds the account. The type number fixed at installation tells
 * byAccount() which kind of name it gets.
 */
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

BackendResponse question(const BackendRequest &request, const QString &prefix, BackendState &state, qint64 type)
{
    const QString segment = request.encodedPath.mid(prefix.size());
    // The fallback is registered by prefix alone, so the method is tested here. The slash is
    // looked for before decoding: "a%2Fb" is one segment and is accepted, "a/b" is refused.
    if (request.method != "POST" || segment.isEmpty() || segment.contains(QLatin1Char('/')))
        return ApiEnvelope::failure(BackendCode::notAvailable, QStringLiteral("Not available"), 404);
    // For example, the segment "ann%40mail" becomes "ann@mail" before the lookup.
    const QString name = QUrl::fromPercentEncoding(segment.toUtf8());
    const BackendAccount *account = state.accounts.byAccount(name, type);
    if (!account || account->securityQuestion.isEmpty())
        return OldApiEnvelope::failure(OldApiEnvelope::notFound, QStringLiteral("No security question for this account"),
                                       JsonObject{{QStringLiteral("question"), QString()}});
    return OldApiEnvelope::success(JsonObject{{QStringLiteral("question"), account->securityQuestion}});
}

void installOne(BackendRouteTable &routes, BackendState &state, const QString &action, qint64 type)
{
    const QString prefix = BackendPaths::app() + QStringLiteral("/api/mob/ucenter/user/") + action + QLatin1Char('/');
    // prefix is a local and must be captured by value; state is captured by reference and must
    // outlive the route.
    routes.addFallback(prefix, [&state, prefix, type](const BackendRequest &request) {
        return question(request, prefix, state, type);
    });
}

} // namespace

void OldSecurityQuestionEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    installOne(routes, state, QStringLiteral("getPasswordQuestionByPhoneNumber"), 1);
    installOne(routes, state, QStringLiteral("getPasswordQuestionByEmail"), 0);
}

} // namespace tavrin
