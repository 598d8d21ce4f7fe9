/*
 * Registers one handler for the whole application API prefix; it ignores the request and answers
 * the same failure envelope, so a caller gets a well-formed answer for an operation without a
 * route.
 */
#include "backend/endpoints/app_api_fallback.h"

#include "backend/server/api_envelope.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"

namespace tavrin {

void AppApiFallback::install(BackendRouteTable &routes)
{
    routes.addFallback(BackendPaths::app() + QStringLiteral("/app-api/v1/"),
                       [](const BackendRequest &) {
                           return ApiEnvelope::failure(BackendCode::notAvailable,
                                                       QStringLiteral("Not available"));
                       });
}

} // namespace tavrin
