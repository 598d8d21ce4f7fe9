#include "backend/endpoints/realtime/ws_ticket_endpoint.h"

#include "backend/demo/backend_state.h"
#include "backend/endpoints/realtime/ws_ticket_book.h"
#include "backend/server/api_envelope.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"

namespace tavrin {

void WsTicketEndpoint::install(BackendRouteTable &routes, BackendState &state)
{
    routes.add("POST", BackendPaths::socket() + QStringLiteral("/ws-api/v1/auth/build-ticket"),
               [&state](const BackendRequest &request) {
                   const QByteArray header = request.header("Authorization").trimmed();
                   const qsizetype space = header.indexOf(' ');
                   const QByteArray token = space < 0 ? QByteArray() : header.mid(space + 1).trimmed();
                   if (token.isEmpty() || header.left(space).compare("Bearer", Qt::CaseInsensitive) != 0)
                       return ApiEnvelope::failure(BackendCode::notSignedIn, QStringLiteral("Please sign in"), 401);
                   const std::optional<QString> user = state.tokens.userOfAccessToken(QString::fromLatin1(token));
                   if (!user)
                       return ApiEnvelope::failure(BackendCode::sessionExpired,
                                                   QStringLiteral("Your session has expired, please sign in again"),
                                                   401);
                   return ApiEnvelope::success(JsonValue(WsTicketBook::shared().issue(*user)));
               });
}

} // namespace tavrin
