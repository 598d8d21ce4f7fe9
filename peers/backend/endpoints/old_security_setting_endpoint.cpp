/*
 * Stores the security switches a signed-in user sends. update() checks the sign-in, parses the
 * body, collects every name in switchNames and replaces state.securitySettings only when all of
 * them are there. The settings are one set in the shared state, not one per user.
 */
#include "backend/endpoints/old_security_setting_endpoint.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "backend/demo/backend_state.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/old_api_envelope.h"

namespace tavrin {

namespace {

// These names are both the keys read from the body and the keys stored. A name added here becomes
// mandatory in each request.
const char *const switchNames[] = {"addFriend",   "friendSearch",         "isQuestionCompleted",
                                   "publicEmail", "publicInfo",           "publicTrading",
                                   "publicTradingHistory", "twoStep",     "verificationFriend"};

BackendResponse update(const BackendRequest &request, BackendState &state)
{
    if (!OldApiEnvelope::signedInUser(request, state))
        return OldApiEnvelope::failure(OldApiEnvelope::notSignedIn, QStringLiteral("Not signed in"), {});
    JsonValue body;
    try {
        body = Json::parse(QByteArrayView(request.body));
    } catch (const FormatException &) {
        return OldApiEnvelope::failure(OldApiEnvelope::badRequest, QStringLiteral("The body is not JSON"), {});
    }
    // Collected apart from state, so that a request refused at a later switch leaves the earlier
    // settings whole.
    JsonObject switches;
    for (const char *name : switchNames) {
        const JsonValue value = body.toObject().value(QString::fromLatin1(name));
        if (!value.isBool())
            return OldApiEnvelope::failure(OldApiEnvelope::badRequest,
                                           QStringLiteral("Switch %1 missing").arg(QLatin1String(name)), {});
        // Only the listed names are copied; other keys in the body are ignored.
        switches.append(QString::fromLatin1(name), value);
    }
    state.securitySettings = switches;
    return OldApiEnvelope::success({});
}

} // namespace

void OldSecuritySettingEndpoint::install(BackendRouteTable &routes, BackendState &state)
{
    routes.add("POST", BackendPaths::app() + QStringLiteral("/api/mob/ucenter/user-profile/updateSecuritySetting"),
               [&state](const BackendRequest &request) { return update(request, state); });
}

} // namespace tavrin
