#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The endpoint settings of the whole system. Start-up sets the six
// endpoint fields from the configuration file (AppConfigFile); the debug
// console may switch them at run time, so readers read a field at the
// moment of use and keep no copy. Reading one of the six before start-up has set it throws
// StateError.
class AppConfig {
public:
    struct Endpoints {
        QString api;              // application API base: origin + "/tavrin-bff-app"
        QString authApi;          // authorisation server: origin + "/tavrin-auth"
        QString basicAuthToken;   // HTTP Basic client credentials (a secret: never logged)
        QString webSocket;        // "wss://" host + "/tavrin-bff-socket/ws"
        QString webSocketAuthApi; // origin + "/tavrin-bff-socket"
        QString appHelpOrigin;    // origin of the help site

        friend bool operator==(const Endpoints &, const Endpoints &) = default;
    };

    static QString api();
    static QString authApi();
    static QString basicAuthToken();
    static QString webSocket();
    static QString webSocketAuthApi();
    static QString appHelpOrigin();
    // Not set by start-up: starts as the configured community origin.
    static QString communityApi();

    static bool isSet();
    static void setEndpoints(const Endpoints &endpoints);
    static void setCommunityApi(const QString &origin);
    // Origin of the operator's static images (default avatars): empty
    // before the configuration was installed, so images then stay unset.
    static QString staticResourceOrigin();
    static void setStaticResourceOrigin(const QString &origin);
    // The community invite link of the marketplace page: empty when not
    // configured; the page opens it only over https.
    static QString communityInviteUrl();
    static void setCommunityInviteUrl(const QString &url);
    // The operator's web domains (lower case, no leading dot) whose pages
    // may receive the session cookies of the in-app web page; empty until
    // the configuration was installed, so no page gets them then.
    static QStringList webSessionDomains();
    static void setWebSessionDomains(const QStringList &domains);
    // The code host of the Python SDK's repository: the origin of its
    // releases API and the web host of its release pages. Empty until the
    // configuration was installed.
    static QString sdkReleaseApiOrigin();
    static QString sdkReleaseWebHost();
    static void setSdkReleaseHosts(const QString &apiOrigin, const QString &webHost);

    // The production set that start-up applies, as configured. Readers that
    // must work before start-up (the account namespace) fall back to it.
    static Endpoints productionEndpoints();
    static void setProductionEndpoints(const Endpoints &endpoints);

    // The development set the debug console may switch to (a local server
    // over one port), or none when the configuration names no development
    // server: the switch is then disabled.
    static std::optional<Endpoints> developmentEndpoints();
    static void setDevelopmentEndpoints(std::optional<Endpoints> endpoints);

    // The debug console's password (a secret: never logged or shown);
    // empty keeps the console locked.
    static QString debugConsolePassword();
    static void setDebugConsolePassword(const QString &password);

    // Forgets every value (tests only).
    static void resetForTesting();
};

} // namespace tavrin
