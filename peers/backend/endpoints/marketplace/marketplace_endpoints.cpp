/*
 * Answers all marketplace requests through one fallback handler under a common prefix. The handler
 * splits the path, works out the user and lets the dispatcher pick a service call by method,
 * number of segments and their names. Results and refusals leave in the same JSON envelope. Code
 * at any depth refuses by throwing a MarketRefusal, which the handler turns into the answer.
 */
#include "backend/endpoints/marketplace/marketplace_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/endpoints/marketplace/marketplace_demo_listings.h"
#include "backend/endpoints/marketplace/marketplace_service.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/signed_in_user.h"

#include "app/utils/errors/exceptions.h"

#include <QUrl>

namespace tavrin {

namespace {

BackendResponse envelope(const JsonValue &data)
{
    return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0},
                                            {QStringLiteral("data"), data},
                                            {QStringLiteral("msg"), QString()}});
}

// Failure is told twice, by code 1 in the envelope and by the HTTP status. The message joins the
// refusal's code and detail, as in "NOT_FOUND:No such marketplace operation".
BackendResponse refusal(const MarketRefusal &refused)
{
    return BackendResponse::json(JsonObject{{QStringLiteral("code"), 1},
                                            {QStringLiteral("data"), JsonValue()},
                                            {QStringLiteral("msg"), refused.code + QLatin1Char(':') + refused.detail}},
                                 refused.status);
}

// The signed-in user when the request carries authorization ("" without
// it); a token the authorisation server did not issue is refused.
QString userOf(const BackendRequest &request, const BackendState &state)
{
    // No header means an anonymous caller, not an error: the empty name goes on to the service.
    if (request.header("Authorization").isEmpty())
        return {};
    try {
        return signedInUser(request, state);
    } catch (const AppRefusal &refused) {
        // Translated because the handler catches MarketRefusal; only the message of the original
        // refusal is kept.
        throw MarketRefusal{401, QStringLiteral("UNAUTHORIZED"), refused.msg};
    }
}

JsonObject bodyOf(const BackendRequest &request)
{
    // A missing or blank body counts as an empty object, so operations with optional fields can be
    // called without one.
    if (request.body.trimmed().isEmpty())
        return {};
    try {
        const JsonValue parsed = Json::parse(QByteArrayView(request.body));
        if (parsed.isObject())
            return parsed.asObject();
    } catch (const FormatException &) {
    }
    throw MarketRefusal{400, QStringLiteral("BAD_REQUEST"), QStringLiteral("The body must be a JSON object")};
}

JsonValue dispatch(MarketplaceService &service, const BackendRequest &request, const QString &user,
                   const QStringList &path)
{
    // The segments are read by position: models/42/comments gives area "models", id "42" and
    // action "comments". Sizes are compared exactly, and a trailing slash counts as one more,
    // empty segment, so "me/" does not match "me".
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    const qsizetype size = path.size();
    const QString area = size > 0 ? path.at(0) : QString();
    const QString id = size > 1 ? path.at(1) : QString();
    const QString action = size > 2 ? path.at(2) : QString();
    if (size == 1 && get && area == u"me")
        return service.me(user);
    if (size == 1 && post && area == u"catalogue")
        return service.catalogue(user, bodyOf(request));
    if (size == 1 && post && area == u"profile")
        return service.profile(user, bodyOf(request));
    if (size == 1 && post && area == u"drafts")
        return service.saveDraft(user, bodyOf(request));
    if (area == u"models" && size == 2 && get)
        return service.model(user, id);
    if (area == u"models" && size == 3) {
        if (get && action == u"comments")
            return service.comments(user, id);
        if (post && action == u"comments")
            return service.postComment(user, id, bodyOf(request));
        if (post && action == u"favorite")
            return service.favorite(user, id, bodyOf(request));
        // Both actions share one service call, whose flag is true for restore; no body is read.
        if (post && (action == u"withdraw" || action == u"restore"))
            return service.withdraw(user, id, action == u"restore");
        if (post && action == u"acquire")
            return service.acquire(user, id, bodyOf(request));
    }
    if (area == u"authors" && size == 3 && post && action == u"follow")
        return service.follow(user, id, bodyOf(request));
    if (area == u"drafts" && size == 3 && get && action == u"source")
        return service.draftSource(user, id);
    if (area == u"drafts" && size == 3 && post && action == u"submit")
        return service.submit(user, id, bodyOf(request));
    if (area == u"acquisitions" && size == 3 && get && action == u"package")
        return service.package(user, id);
    if (area == u"acquisitions" && size == 3 && post && action == u"confirm")
        return service.confirm(user, id, bodyOf(request));
    // A known path with the wrong method ends here too, as a 404. Bodies are parsed only inside a
    // matching branch, so a malformed one sent to an unknown path also gets this answer.
    throw MarketRefusal{404, QStringLiteral("NOT_FOUND"), QStringLiteral("No such marketplace operation")};
}

} // namespace

QString MarketplaceEndpoints::prefix()
{
    return BackendPaths::app() + QStringLiteral("/app-api/v1/marketplace");
}

void MarketplaceEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    // The state is created and seeded before the route is added, since the handler dereferences it
    // without a test.
    state.marketplace = std::make_shared<MarketplaceState>();
    state.marketplace->holdInReview = state.settings.marketplaceReview;
    seedMarketplaceDemo(*state.marketplace);
    // The back end state is captured by reference and must outlive the route table's use of this
    // handler.
    routes.addFallback(prefix(), [&state](const BackendRequest &request) {
        // The ids stay percent-encoded in the path as sent: each segment is
        // decoded on its own, so an id may hold any character, "/" too.
        const QString encodedPrefix = prefix();
        QString rest = request.encodedPath.mid(encodedPrefix.size());
        // The prefix was cut off by length alone, so this test must come before the rest is used.
        // It also refuses the bare prefix and a longer name that merely begins with it.
        if (!request.encodedPath.startsWith(encodedPrefix) || !rest.startsWith(QLatin1Char('/')))
            return refusal({404, QStringLiteral("NOT_FOUND"), QStringLiteral("No such marketplace operation")});
        // Dropping the leading slash avoids an empty first segment: "/models/a%2Fb" becomes
        // "models" and "a/b".
        QStringList path = rest.mid(1).split(QLatin1Char('/'));
        for (QString &segment : path)
            segment = QUrl::fromPercentEncoding(segment.toUtf8());
        try {
            MarketplaceService service(state, *state.marketplace);
            // The user is worked out before the dispatch, so a refused token gives 401 even on an
            // unknown path. This happens inside the try, as the refusal would otherwise escape the
            // handler.
            return envelope(dispatch(service, request, userOf(request, state), path));
        } catch (const MarketRefusal &refused) {
            return refusal(refused);
        }
    });
}

} // namespace tavrin
