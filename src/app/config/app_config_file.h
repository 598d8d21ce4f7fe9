#pragma once

#include "app/config/app_config.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

class JsonObject;

// The terminal's settings file, "tavrin-trader.json" in the application
// config directory: the production endpoints, the client credentials of
// the authorisation server and the addresses of the neighbouring services
// (docs/configuration.md lists the keys). The binary carries a default
// file with placeholder values as a resource; a file on disk overrides it
// key by key, so the secret client credentials are never compiled in.
class AppConfigFile {
public:
    // "tavrin-trader.json"
    static QString fileName();
    // fileName() in QStandardPaths::AppConfigLocation.
    static QString defaultPath();

    // The shipped defaults, overridden by the file at path when it exists.
    // Throws FormatException naming the file when it cannot be read, is not
    // a JSON object, or holds a value of the wrong type or form.
    static AppConfigFile load(const QString &path = defaultPath());

    // The production endpoint set that start-up applies.
    const AppConfig::Endpoints &endpoints() const { return endpoints_; }
    // The development set (same client token as production), or none when
    // no development API origin is configured.
    std::optional<AppConfig::Endpoints> developmentEndpoints() const;
    // The debug console's password; empty when not configured.
    const QString &debugConsolePassword() const { return debugConsolePassword_; }
    // Origin of the community service: the initial AppConfig.communityApi.
    const QString &communityApi() const { return communityApi_; }
    // Address of the crash-report ingestion endpoint.
    const QString &crashReportEndpoint() const { return crashReportEndpoint_; }
    // Origin of the static images: the initial AppConfig.staticResourceOrigin.
    const QString &staticResourceOrigin() const { return staticResourceOrigin_; }
    // The marketplace's community invite link: AppConfig.communityInviteUrl.
    const QString &communityInviteUrl() const { return communityInviteUrl_; }
    // The operator's company name, as the start screen's footer shows it.
    const QString &companyName() const { return companyName_; }
    // The operator's web domains for the session cookies of the in-app web
    // page: trimmed, lower case, without a leading dot.
    const QStringList &webSessionDomains() const { return webSessionDomains_; }

    // Makes these settings AppConfig's production and development sets,
    // the console password, the initial community and static-resource
    // origins and the web session domains. The six endpoint fields stay
    // for start-up to set.
    void install() const;

private:
    AppConfigFile() = default;
    void read(const JsonObject &settings, const QString &source);

    AppConfig::Endpoints endpoints_;
    QString communityApi_;
    QString crashReportEndpoint_;
    QString companyName_;
    QString staticResourceOrigin_;
    QString communityInviteUrl_;
    QString developmentApiOrigin_;
    QString developmentHelpOrigin_;
    QString debugConsolePassword_;
    QStringList webSessionDomains_;
    QString sdkReleaseApiOrigin_;
    QString sdkReleaseWebHost_;
};

} // namespace tavrin
