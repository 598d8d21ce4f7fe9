/*
 * Builds the terminal's settings as a JSON object and saves them to disk, so that a terminal
 * reading them talks to the given back end.
 */
#include "backend/demo/terminal_config.h"

#include "app/utils/json/json_value.h"
#include "backend/demo/backend_settings.h"
#include "backend/endpoints/sdk_release_feed_endpoints.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tavrin {

JsonObject TerminalConfig::forServer(const QUrl &origin, const BackendSettings &settings)
{
    // Five of the keys get this same percent-encoded address, as one server answers for them all.
    const QString base = origin.toString(QUrl::FullyEncoded);
    JsonObject config;
    config.append(QStringLiteral("apiOrigin"), base);
    config.append(QStringLiteral("basicAuthToken"), settings.basicAuthToken());
    config.append(QStringLiteral("appHelpOrigin"), base);
    config.append(QStringLiteral("communityApi"), base);
    config.append(QStringLiteral("staticResourceOrigin"), base);
    config.append(QStringLiteral("sdkReleaseApiOrigin"), base);
    config.append(QStringLiteral("sdkReleaseWebHost"), SdkReleaseFeedEndpoints::webHost());
    return config;
}

QString TerminalConfig::write(const QString &path, const QUrl &origin,
                              const BackendSettings &settings)
{
    // An existing folder counts as success, so repeated runs pass here.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The writes need no check of their own: QSaveFile remembers a failed write and commit() then
    // returns false, leaving a file already at path as it was.
    file.write(Json::pretty(forServer(origin, settings)));
    file.write("\n");
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace tavrin
