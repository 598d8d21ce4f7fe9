/*
 * Answers the older API's request to delete chat messages. deleteMessages() checks the sign-in
 * before it looks at the body, then accepts a body whose "ids" pass isListOfTexts(); state is read
 * for the sign-in check and not changed.
 */
#include "backend/endpoints/old_chat_message_endpoint.h"

#include "app/utils/errors/exceptions.h"
#include "backend/demo/backend_state.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/old_api_envelope.h"

namespace tavrin {

namespace {

// An empty list passes, since the loop then finds nothing to object to; a single item of another
// type refuses the whole list.
bool isListOfTexts(const JsonValue &value)
{
    if (!value.isArray())
        return false;
    for (const JsonValue &item : value.asArray()) {
        if (!item.isString())
            return false;
    }
    return true;
}

BackendResponse deleteMessages(const BackendRequest &request, const BackendState &state)
{
    if (!OldApiEnvelope::signedInUser(request, state))
        return OldApiEnvelope::failure(OldApiEnvelope::notSignedIn, QStringLiteral("Not signed in"), {});
    try {
        const JsonValue body = Json::parse(QByteArrayView(request.body));
        // When this test fails, control leaves the try block and reaches the same refusal as a
        // body that does not parse.
        if (isListOfTexts(body.toObject().value(u"ids")))
            return OldApiEnvelope::success({});
    } catch (const FormatException &) {
    }
    return OldApiEnvelope::failure(OldApiEnvelope::badRequest, QStringLiteral("A list of ids is required"), {});
}

} // namespace

void OldChatMessageEndpoint::install(BackendRouteTable &routes, BackendState &state)
{
    routes.add("POST", BackendPaths::app() + QStringLiteral("/api/mob/social/chats-msg/deleteById"),
               [&state](const BackendRequest &request) { return deleteMessages(request, state); });
}

} // namespace tavrin
