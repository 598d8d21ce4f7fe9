#pragma once

#include "app/config/app_config.h"
#include "backend/server/backend_server.h"

#include <QString>

namespace tavrin::test {

// Points the application at the local back end: its API, sign-in and
// socket-ticket paths under the back end's origin, its client credentials,
// and the socket at `webSocket`.
inline void useLocalBackendEndpoints(const BackendServer &backend, const QString &webSocket)
{
    AppConfig::resetForTesting();
    AppConfig::Endpoints endpoints;
    const QString origin = backend.origin().toString();
    endpoints.api = origin + QStringLiteral("/tavrin-bff-app");
    endpoints.authApi = origin + QStringLiteral("/tavrin-auth");
    endpoints.basicAuthToken = backend.settings().basicAuthToken();
    endpoints.webSocket = webSocket;
    endpoints.webSocketAuthApi = origin + QStringLiteral("/tavrin-bff-socket");
    endpoints.appHelpOrigin = origin;
    AppConfig::setEndpoints(endpoints);
}

} // namespace tavrin::test
