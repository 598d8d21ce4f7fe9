/*
 * Answers the older API's bank card query: the handler finds the signed-in user first and only
 * then asks the demo data for that user's card, so a refused request never reaches the data. It
 * holds state by reference, so state must outlive the route.
 */
#include "backend/endpoints/old_bank_card_endpoint.h"

#include "backend/demo/backend_state.h"
#include "backend/demo/old_api_demo_data.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/old_api_envelope.h"

namespace tavrin {

void OldBankCardEndpoint::install(BackendRouteTable &routes, BackendState &state)
{
    routes.add("GET", BackendPaths::app() + QStringLiteral("/api/mob/trade/bank-card-info-entity/getBankCard"),
               [&state](const BackendRequest &request) {
                   const std::optional<QString> user = OldApiEnvelope::signedInUser(request, state);
                   if (!user)
                       return OldApiEnvelope::failure(OldApiEnvelope::notSignedIn, QStringLiteral("Not signed in"), {});
                   return OldApiEnvelope::success(OldApiDemoData::bankCard(*user));
               });
}

} // namespace tavrin
