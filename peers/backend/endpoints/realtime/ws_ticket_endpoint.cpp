/*
 * Issues a WebSocket ticket to the user of a signed-in request: the handler resolves the account,
 * then has the shared WsTicketBook issue a ticket for its sign-in name. An AppRefusal on the way
 * becomes a failure envelope with the refusal's own code, message and status.
 */
#include "backend/endpoints/realtime/ws_ticket_endpoint.h"

#include "backend/demo/backend_state.h"
#include "backend/endpoints/realtime/ws_ticket_book.h"
#include "backend/server/api_envelope.h"
#include "backend/server/app_call.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/signed_in_user.h"

namespace tavrin {

void WsTicketEndpoint::install(BackendRouteTable &routes, BackendState &state)
{
    routes.add("POST", BackendPaths::socket() + QStringLiteral("/ws-api/v1/auth/build-ticket"),
               [&state](const BackendRequest &request) {
                   try {
                       // The ticket names the user by the account's sign-in name.
                       const BackendAccount &account = AppCall{request, state, signedInUser(request, state)}.account();
                       // Reached only once the account is known, so a refused request leaves no
                       // ticket in the book.
                       return ApiEnvelope::success(JsonValue(WsTicketBook::shared().issue(account.signInName())));
                   } catch (const AppRefusal &refusal) {
                       return ApiEnvelope::failure(refusal.code, refusal.msg, refusal.status);
                   }
               });
}

} // namespace tavrin
