/*
 * Builds one endpoint set from the local back end's origin and installs it as both the production
 * and the current set, then points the community and image origins there too.
 */
#include "screenshots/local_backend_hosts.h"

#include "app/config/app_config.h"
#include "app/services/global/endpoint_switch.h"
#include "backend/demo/backend_settings.h"
#include "backend/server/backend_paths.h"
#include "screenshots/screen_context.h"

namespace tavrin {

void useLocalBackendHosts(const ScreenContext &context, const QString &webSocket)
{
    // The origin must end without a path or slash, because the BackendPaths parts are appended to
    // it as plain text.
    const QString origin = context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
    const AppConfig::Endpoints local{.api = origin + BackendPaths::app(),
                                     .authApi = origin + BackendPaths::auth(),
                                     .basicAuthToken = BackendSettings::demo().basicAuthToken(),
                                     .webSocket = webSocket,
                                     .webSocketAuthApi = origin + BackendPaths::socket(),
                                     .appHelpOrigin = origin};
    AppConfig::setProductionEndpoints(local);
    applyEndpoints(local);
    AppConfig::setCommunityApi(origin);
    AppConfig::setStaticResourceOrigin(origin + BackendPaths::staticImages());
}

} // namespace tavrin
