/*
 * Imitates the release API of the Python SDK's repository with two fixed answers. install() builds
 * a stable release from the version the build passes in and a candidate from candidateOf(), both
 * through release(), which adds three assets through asset(). The JSON is made once and copied
 * into the handlers, so every request gets the same data.
 */
#include "backend/endpoints/sdk_release_feed_endpoints.h"

#include "app/utils/json/json_value.h"
#include "backend/server/backend_route_table.h"

#include <QRegularExpression>

// The build passes the bundled SDK's version and digests to this file only
// (cmake/QuantRuntimeBundle.cmake): the wheel's is the SHA-256 of the SDK's
// sources in listing order, the manifest's that of the listing
// "<path> <SHA-256>" lines, the signature's that of the manifest digest.
#ifndef TAVRIN_SDK_FEED_VERSION
#define TAVRIN_SDK_FEED_VERSION "0.0.0"
// The guard tests the version alone, so a build that defines it must define these three digests as
// well, or the file does not compile.
#define TAVRIN_SDK_FEED_WHEEL_SHA256 ""
#define TAVRIN_SDK_FEED_MANIFEST_SHA256 ""
#define TAVRIN_SDK_FEED_SIGNATURE_SHA256 ""
#endif

namespace tavrin {

namespace {

// Begins with a slash and ends without one, so it can be joined directly to the host or to
// "/repos".
const QString repository = QStringLiteral("/TavrinTrader/tavrintrader-python-sdk");

JsonObject asset(const QString &tag, const QString &name, const char *sha256)
{
    // The file name ends the download address as well, so the two agree: tag "v1.4.0" gives a path
    // ending in "/releases/download/v1.4.0/" and the name.
    return JsonObject{{QStringLiteral("name"), name},
                      {QStringLiteral("browser_download_url"), QStringLiteral("https://") + SdkReleaseFeedEndpoints::webHost()
                                                                   + repository + QStringLiteral("/releases/download/")
                                                                   + tag + QLatin1Char('/') + name},
                      {QStringLiteral("digest"), QStringLiteral("sha256:") + QLatin1StringView(sha256)}};
}

JsonObject release(const QString &version, bool prerelease, const QString &publishedAt)
{
    // The tag has the "v", the wheel's file name does not: version "1.4.0" gives tag "v1.4.0" and
    // "tavrin_trader-1.4.0-py3-none-any.whl". The digests do not depend on the version argument,
    // so the stable release and the candidate carry the same ones.
    const QString tag = QLatin1Char('v') + version;
    return JsonObject{
        {QStringLiteral("tag_name"), tag},
        {QStringLiteral("name"), QStringLiteral("Tavrin Trader SDK ") + version},
        {QStringLiteral("html_url"),
         QStringLiteral("https://") + SdkReleaseFeedEndpoints::webHost() + repository + QStringLiteral("/releases/tag/") + tag},
        {QStringLiteral("draft"), false},
        {QStringLiteral("prerelease"), prerelease},
        {QStringLiteral("published_at"), publishedAt},
        {QStringLiteral("assets"),
         JsonArray{asset(tag, QStringLiteral("tavrin_trader-") + version + QStringLiteral("-py3-none-any.whl"),
                         TAVRIN_SDK_FEED_WHEEL_SHA256),
                   asset(tag, QStringLiteral("tavrin-trader-sdk-manifest.json"), TAVRIN_SDK_FEED_MANIFEST_SHA256),
                   asset(tag, QStringLiteral("tavrin-trader-sdk-manifest.json.sig"), TAVRIN_SDK_FEED_SIGNATURE_SHA256)}},
    };
}

// The next minor version's first release candidate.
QString candidateOf(const QString &version)
{
    // The second dot is required, so "1.4" does not match and takes the fixed fallback below.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)\\.([0-9]+)\\."));
    const QRegularExpressionMatch match = pattern.match(version);
    if (!match.hasMatch())
        return QStringLiteral("0.1.0rc1");
    // The minor number is raised as a number, not as text, and the patch part is dropped: "1.4.2"
    // gives "1.5.0rc1" and "1.9.3" gives "1.10.0rc1".
    return QStringLiteral("%1.%2.0rc1").arg(match.captured(1)).arg(match.captured(2).toInt() + 1);
}

} // namespace

QString SdkReleaseFeedEndpoints::webHost()
{
    return QStringLiteral("code.tavrin.example.invalid");
}

void SdkReleaseFeedEndpoints::install(BackendRouteTable &routes)
{
    const QString version = QStringLiteral(TAVRIN_SDK_FEED_VERSION);
    const JsonObject stable = release(version, false, QStringLiteral("2026-11-02T08:00:00Z"));
    const JsonObject candidate = release(candidateOf(version), true, QStringLiteral("2026-12-01T08:00:00Z"));
    const QString releases = QStringLiteral("/repos") + repository + QStringLiteral("/releases");
    // Answers a single object, while the list route below answers an array even for a caller that
    // wants one release.
    routes.add("GET", releases + QStringLiteral("/latest"), [stable](const BackendRequest &) {
        return BackendResponse::json(stable);
    });
    routes.add("GET", releases, [stable, candidate](const BackendRequest &) {
        return BackendResponse::json(JsonArray{candidate, stable});
    });
}

} // namespace tavrin

#undef TAVRIN_SDK_FEED_VERSION
#undef TAVRIN_SDK_FEED_WHEEL_SHA256
#undef TAVRIN_SDK_FEED_MANIFEST_SHA256
#undef TAVRIN_SDK_FEED_SIGNATURE_SHA256
