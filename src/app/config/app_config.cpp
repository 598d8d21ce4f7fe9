/*
 * Holds the application's settings in one process-wide record behind static functions. Setters
 * overwrite a part of the record and getters copy a value out, so a text already handed out does
 * not follow a later switch. The values kept as optionals tell "not set" from "empty": reading the
 * current endpoints, the production set or the community origin too early throws, while the other
 * getters answer with an empty value or none.
 */
#include "app/config/app_config.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

struct Settings {
    std::optional<AppConfig::Endpoints> current;
    std::optional<AppConfig::Endpoints> production;
    std::optional<AppConfig::Endpoints> development;
    QString debugConsolePassword;
    std::optional<QString> communityApi;
    QString staticResourceOrigin;
    QString communityInviteUrl;
    QStringList webSessionDomains;
    QString sdkReleaseApiOrigin;
    QString sdkReleaseWebHost;
};

// A function-local static is built at the first call, so even a caller that runs during static
// initialisation finds it constructed.
Settings &settings()
{
    static Settings instance;
    return instance;
}

// The field name serves the error text alone: a read of api() before setEndpoints() reports
// "AppConfig.api was read before start-up set the endpoints".
const AppConfig::Endpoints &currentEndpoints(const char *field)
{
    const auto &current = settings().current;
    if (!current)
        throw StateError(QStringLiteral("AppConfig.%1 was read before start-up set the endpoints")
                             .arg(QLatin1String(field)));
    return *current;
}

} // namespace

QString AppConfig::api() { return currentEndpoints("api").api; }
QString AppConfig::authApi() { return currentEndpoints("authApi").authApi; }
QString AppConfig::basicAuthToken() { return currentEndpoints("basicAuthToken").basicAuthToken; }
QString AppConfig::webSocket() { return currentEndpoints("webSocket").webSocket; }
QString AppConfig::webSocketAuthApi() { return currentEndpoints("webSocketAuthApi").webSocketAuthApi; }
QString AppConfig::appHelpOrigin() { return currentEndpoints("appHelpOrigin").appHelpOrigin; }

// Kept apart from the endpoint sets, so a switch through setEndpoints() leaves the community
// origin as it was.
QString AppConfig::communityApi()
{
    const auto &origin = settings().communityApi;
    if (!origin)
        throw StateError(QStringLiteral("AppConfig.communityApi was read before the configuration was loaded"));
    return *origin;
}

// Looks at the current set alone: having production endpoints stored does not make this true.
bool AppConfig::isSet() { return settings().current.has_value(); }

// Replaces all six fields together, so a set left from before never mixes with the new one.
void AppConfig::setEndpoints(const Endpoints &endpoints) { settings().current = endpoints; }

void AppConfig::setCommunityApi(const QString &origin) { settings().communityApi = origin; }

QString AppConfig::staticResourceOrigin() { return settings().staticResourceOrigin; }

void AppConfig::setStaticResourceOrigin(const QString &origin) { settings().staticResourceOrigin = origin; }

QString AppConfig::communityInviteUrl() { return settings().communityInviteUrl; }

void AppConfig::setCommunityInviteUrl(const QString &url) { settings().communityInviteUrl = url; }

QStringList AppConfig::webSessionDomains() { return settings().webSessionDomains; }

void AppConfig::setWebSessionDomains(const QStringList &domains) { settings().webSessionDomains = domains; }

QString AppConfig::sdkReleaseApiOrigin() { return settings().sdkReleaseApiOrigin; }

QString AppConfig::sdkReleaseWebHost() { return settings().sdkReleaseWebHost; }

void AppConfig::setSdkReleaseHosts(const QString &apiOrigin, const QString &webHost)
{
    settings().sdkReleaseApiOrigin = apiOrigin;
    settings().sdkReleaseWebHost = webHost;
}

AppConfig::Endpoints AppConfig::productionEndpoints()
{
    const auto &production = settings().production;
    if (!production)
        throw StateError(QStringLiteral("AppConfig's production endpoints were read before the configuration was loaded"));
    return *production;
}

void AppConfig::setProductionEndpoints(const Endpoints &endpoints) { settings().production = endpoints; }

std::optional<AppConfig::Endpoints> AppConfig::developmentEndpoints() { return settings().development; }

// Passing no value removes a development set stored earlier.
void AppConfig::setDevelopmentEndpoints(std::optional<Endpoints> endpoints)
{
    settings().development = std::move(endpoints);
}

QString AppConfig::debugConsolePassword() { return settings().debugConsolePassword; }

void AppConfig::setDebugConsolePassword(const QString &password) { settings().debugConsolePassword = password; }

// Assigning a fresh record also empties the optionals, so the getters that throw before set-up
// throw again.
void AppConfig::resetForTesting() { settings() = Settings{}; }

} // namespace tavrin
