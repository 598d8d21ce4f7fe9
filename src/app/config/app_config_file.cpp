/*
 * Builds the application's configuration from two layers of JSON and hands it to AppConfig.
 * Loading reads the shipped resource first and then the file on disk through the same reader,
 * which changes just the settings whose keys are present. Each value is checked as it is read, and
 * a bad one ends the load with an exception that names its source. Installing is a separate step,
 * so a failed load leaves AppConfig untouched.
 */
#include "app/config/app_config_file.h"

#include "app/config/settings_file.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

// Registers the resource of the shipped defaults; the resource lives in a
// static library, so nothing else would pull it into the binary.
static void initConfigAssets()
{
    // The macro declares a function of the global namespace, so it has to be expanded outside
    // namespace tavrin; that is why this helper stands here.
    Q_INIT_RESOURCE(config_assets);
}

namespace tavrin {

namespace {

const QString defaultsResource = QStringLiteral(":/config/tavrin-trader.json");

const QString apiOriginKey = QStringLiteral("apiOrigin");
const QString basicAuthTokenKey = QStringLiteral("basicAuthToken");
const QString appHelpOriginKey = QStringLiteral("appHelpOrigin");
const QString communityApiKey = QStringLiteral("communityApi");
const QString crashReportEndpointKey = QStringLiteral("crashReportEndpoint");
const QString companyNameKey = QStringLiteral("companyName");
const QString staticResourceOriginKey = QStringLiteral("staticResourceOrigin");
const QString communityInviteUrlKey = QStringLiteral("communityInviteUrl");
const QString devApiOriginKey = QStringLiteral("devApiOrigin");
const QString devAppHelpOriginKey = QStringLiteral("devAppHelpOrigin");
const QString debugConsolePasswordKey = QStringLiteral("debugConsolePassword");
const QString webSessionDomainsKey = QStringLiteral("webSessionDomains");
const QString sdkReleaseApiOriginKey = QStringLiteral("sdkReleaseApiOrigin");
const QString sdkReleaseWebHostKey = QStringLiteral("sdkReleaseWebHost");

// Never returns, so callers can go on after a failed check without an else branch. Both texts go
// in through one arg() call, so a "%2" that happens to be in the path is not taken for a
// placeholder.
[[noreturn]] void fail(const QString &source, const QString &problem)
{
    throw FormatException(QStringLiteral("Configuration file %1: %2").arg(source, problem));
}

// The longest settings file read: the real one is a few hundred bytes.
constexpr qint64 maxFileBytes = qint64(1) << 20;

// The file's text, or nothing when there is no file.
std::optional<QByteArray> readAll(const QString &path)
{
    // A refused file is an error and not a reason to use the defaults: a broken symbolic link, a
    // folder or a file above 1048576 bytes stops the load. Only a file that does not exist counts
    // as missing, and load() decides what that means.
    SettingsFileRead read = SettingsFile::read(path, maxFileBytes);
    if (read.status == SettingsFileRead::Status::refused)
        fail(path, read.problem);
    if (read.status == SettingsFileRead::Status::missing)
        return std::nullopt;
    return std::move(read.bytes);
}

JsonObject parseObject(const QByteArray &text, const QString &source)
{
    JsonValue value;
    try {
        value = Json::parse(QByteArrayView(text));
    } catch (const FormatException &error) {
        // Thrown anew to add the file's name while keeping the parser's offset. The offset belongs
        // to the parsed text, from which SettingsFile::read() has already cut a UTF-8 byte-order
        // mark.
        throw FormatException(QStringLiteral("Configuration file %1 is not valid JSON: %2")
                                  .arg(source, error.message()),
                              error.offset());
    }
    if (!value.isObject())
        fail(source, QStringLiteral("the top level must be a JSON object"));
    return value.asObject();
}

// Converts nothing: a number or a list under a text key is refused, not turned into text.
QString textValue(const JsonValue &value, const QString &key, const QString &source)
{
    if (!value.isString())
        fail(source, QStringLiteral("\"%1\" must be a text").arg(key));
    return value.asString();
}

// An http or https origin: scheme, host and optional port, nothing else
// (a single trailing "/" is accepted and dropped).
QUrl originValue(const JsonValue &value, const QString &key, const QString &source)
{
    const QString text = textValue(value, key, source).trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const bool isOrigin = url.isValid() && (url.scheme() == QLatin1String("https")
                                            || url.scheme() == QLatin1String("http"))
                       && !url.host().isEmpty() && url.userInfo().isEmpty()
                       && (url.path().isEmpty() || url.path() == QLatin1String("/"))
                       && !url.hasQuery() && !url.hasFragment();
    if (!isOrigin)
        fail(source, QStringLiteral("\"%1\" must be an http or https origin such as "
                                    "\"https://api.example.com\", not \"%2\"")
                         .arg(key, text));
    return url.adjusted(QUrl::RemovePath);
}

QString originText(const QUrl &origin) { return origin.toString(QUrl::FullyEncoded); }

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A development server: empty (none), or an origin whose plain HTTP stays
// on this machine, since the development set carries the client token and
// the users' tokens.
QString developmentOriginValue(const JsonValue &value, const QString &key, const QString &source)
{
    // A blank text is a valid way to say "no server", so a file on disk can also clear a value
    // read before it. A value that is no text falls through to originValue(), which refuses it.
    if (value.isString() && value.asString().trimmed().isEmpty())
        return {};
    const QUrl origin = originValue(value, key, source);
    if (origin.scheme() == QLatin1String("http") && !isLoopbackHost(origin.host()))
        fail(source, QStringLiteral("\"%1\" over plain http must be a loopback host (127.0.0.1, ::1 or "
                                    "localhost), not \"%2\"; use https for another host")
                         .arg(key, origin.host()));
    return originText(origin);
}

// The service addresses under one API origin.
void deriveServiceAddresses(const QUrl &origin, AppConfig::Endpoints &endpoints)
{
    // Expects an origin without a path, as originValue() returns it, because the service paths are
    // appended as text. The client token and the help origin are not derived here and keep their
    // values.
    const QString base = originText(origin);
    endpoints.api = base + QStringLiteral("/tavrin-bff-app");
    endpoints.authApi = base + QStringLiteral("/tavrin-auth");
    endpoints.webSocketAuthApi = base + QStringLiteral("/tavrin-bff-socket");
    QUrl socket = origin;
    socket.setScheme(origin.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    socket.setPath(QStringLiteral("/tavrin-bff-socket/ws"));
    endpoints.webSocket = socket.toString(QUrl::FullyEncoded);
}

// A list of host names ("example.com"): each trimmed, lower case and
// without a leading dot; an entry that is no plain host name (a scheme, a
// path, a port, a wildcard) is refused rather than guessed at.
QStringList domainList(const JsonValue &value, const QString &key, const QString &source)
{
    if (!value.isArray())
        fail(source, QStringLiteral("\"%1\" must be a list of domain names").arg(key));
    static const QRegularExpression hostName(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)*")));
    QStringList domains;
    for (const JsonValue &entry : value.asArray()) {
        QString domain = textValue(entry, key, source).trimmed().toLower();
        // One leading dot is dropped, so ".Example.com" ends as "example.com"; a second dot stays
        // and fails the pattern, as does an empty entry.
        if (domain.startsWith(QLatin1Char('.')))
            domain.remove(0, 1);
        if (!hostName.match(domain).hasMatch())
            fail(source, QStringLiteral("\"%1\" holds \"%2\", which is no domain name such as \"example.com\"")
                             .arg(key, entry.isString() ? entry.asString() : QString()));
        domains << domain;
    }
    return domains;
}

} // namespace

QString AppConfigFile::fileName() { return QStringLiteral("tavrin-trader.json"); }

QString AppConfigFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/')
         + fileName();
}

AppConfigFile AppConfigFile::load(const QString &path)
{
    // Must come before the first read of the defaults, which would otherwise find no such
    // resource.
    initConfigAssets();
    AppConfigFile config;
    const std::optional<QByteArray> shipped = readAll(defaultsResource);
    if (!shipped)
        fail(defaultsResource, QStringLiteral("is missing"));
    const JsonObject defaults = parseObject(*shipped, defaultsResource);
    // These keys must be in the shipped defaults, so their settings have a source even without a
    // file on disk. The invite link, the SDK release hosts, the development origins and the
    // console password are not demanded and stay empty when neither layer names them.
    for (const QString &key : {apiOriginKey, basicAuthTokenKey, appHelpOriginKey, communityApiKey,
                               crashReportEndpointKey, companyNameKey, staticResourceOriginKey,
                               webSessionDomainsKey}) {
        if (!defaults.contains(key))
            fail(defaultsResource, QStringLiteral("\"%1\" is missing").arg(key));
    }
    config.read(defaults, defaultsResource);
    // Read second so that its keys win. When the file is missing, the defaults stand alone.
    if (const std::optional<QByteArray> text = readAll(path))
        config.read(parseObject(*text, path), path);
    return config;
}

// Touches only the members whose key is present, which is what lets a second call lay one file
// over another. Unknown keys are ignored. A throw can leave the object half filled, but load()
// then discards it.
void AppConfigFile::read(const JsonObject &settings, const QString &source)
{
    // One key replaces four addresses at once, so an overriding origin moves the API, the
    // authorisation server and both socket addresses together.
    if (const JsonValue *value = settings.find(apiOriginKey))
        deriveServiceAddresses(originValue(*value, apiOriginKey, source), endpoints_);
    if (const JsonValue *value = settings.find(basicAuthTokenKey))
        endpoints_.basicAuthToken = textValue(*value, basicAuthTokenKey, source);
    if (const JsonValue *value = settings.find(appHelpOriginKey))
        endpoints_.appHelpOrigin = originText(originValue(*value, appHelpOriginKey, source));
    if (const JsonValue *value = settings.find(communityApiKey))
        communityApi_ = originText(originValue(*value, communityApiKey, source));
    if (const JsonValue *value = settings.find(crashReportEndpointKey))
        crashReportEndpoint_ = textValue(*value, crashReportEndpointKey, source);
    if (const JsonValue *value = settings.find(companyNameKey))
        companyName_ = textValue(*value, companyNameKey, source).trimmed();
    if (const JsonValue *value = settings.find(staticResourceOriginKey))
        staticResourceOrigin_ = originText(originValue(*value, staticResourceOriginKey, source));
    if (const JsonValue *value = settings.find(communityInviteUrlKey))
        communityInviteUrl_ = textValue(*value, communityInviteUrlKey, source).trimmed();
    // The list is replaced as a whole, not merged: an empty list on disk removes the shipped
    // domains.
    if (const JsonValue *value = settings.find(webSessionDomainsKey))
        webSessionDomains_ = domainList(*value, webSessionDomainsKey, source);
    if (const JsonValue *value = settings.find(sdkReleaseApiOriginKey))
        sdkReleaseApiOrigin_ = originText(originValue(*value, sdkReleaseApiOriginKey, source));
    if (const JsonValue *value = settings.find(sdkReleaseWebHostKey))
        sdkReleaseWebHost_ = textValue(*value, sdkReleaseWebHostKey, source).trimmed().toLower();
    if (const JsonValue *value = settings.find(devApiOriginKey))
        developmentApiOrigin_ = developmentOriginValue(*value, devApiOriginKey, source);
    if (const JsonValue *value = settings.find(devAppHelpOriginKey))
        developmentHelpOrigin_ = developmentOriginValue(*value, devAppHelpOriginKey, source);
    // Taken exactly as written, like the client token above: spaces around it count.
    if (const JsonValue *value = settings.find(debugConsolePasswordKey))
        debugConsolePassword_ = textValue(*value, debugConsolePasswordKey, source);
}

std::optional<AppConfig::Endpoints> AppConfigFile::developmentEndpoints() const
{
    if (developmentApiOrigin_.isEmpty())
        return std::nullopt;
    AppConfig::Endpoints endpoints;
    deriveServiceAddresses(QUrl(developmentApiOrigin_), endpoints);
    endpoints.basicAuthToken = endpoints_.basicAuthToken;
    // The local development server serves its help pages on its one port.
    endpoints.appHelpOrigin = developmentHelpOrigin_.isEmpty() ? developmentApiOrigin_ : developmentHelpOrigin_;
    return endpoints;
}

void AppConfigFile::install() const
{
    // This stores the production set but does not make it current, so AppConfig::isSet() is not
    // changed by installing. The company name and the crash-report address are not passed on; they
    // are read from this object.
    AppConfig::setProductionEndpoints(endpoints_);
    AppConfig::setDevelopmentEndpoints(developmentEndpoints());
    AppConfig::setDebugConsolePassword(debugConsolePassword_);
    AppConfig::setCommunityApi(communityApi_);
    AppConfig::setStaticResourceOrigin(staticResourceOrigin_);
    AppConfig::setCommunityInviteUrl(communityInviteUrl_);
    AppConfig::setWebSessionDomains(webSessionDomains_);
    AppConfig::setSdkReleaseHosts(sdkReleaseApiOrigin_, sdkReleaseWebHost_);
}

} // namespace tavrin
