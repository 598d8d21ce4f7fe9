#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace tavrin {

// What a release check found, in the order the cache stores by name.
enum class PythonSdkReleaseState { available, noRelease, incompatibleRelease, checkFailed };

// "available", "noRelease", ...: the name the cache stores.
QString pythonSdkReleaseStateName(PythonSdkReleaseState state);
std::optional<PythonSdkReleaseState> pythonSdkReleaseStateNamed(const QString &name);
// "PythonSdkReleaseState." followed by the name.
QString toString(PythonSdkReleaseState state);

// One downloadable file of a release.
struct PythonSdkReleaseAsset {
    QString name;
    QUrl url;
    // 64 lower-case hexadecimal digits, or none when the release gave no
    // usable digest.
    std::optional<QString> sha256;

    friend bool operator==(const PythonSdkReleaseAsset &, const PythonSdkReleaseAsset &) = default;
};

// Where the SDK repository lives on the code host: its releases API and the
// web host its release pages and downloads must be on. Both are settings.
struct PythonSdkReleaseHosts {
    // Origin of the releases API ("https://" and the API host). Plain http
    // is accepted only for a loopback host (the local back end, tests).
    QUrl apiOrigin;
    // The web host of release pages and downloads (always https).
    QString webHost;

    static QString repository() { return QStringLiteral("TavrinTrader/tavrintrader-python-sdk"); }
};

// One published release of the SDK, immutable.
struct PythonSdkRelease {
    QString version; // the tag without its "v"
    QString tag;
    bool prerelease = false;
    QUrl releaseUrl;
    QList<PythonSdkReleaseAsset> assets; // in the API's order
    std::optional<QDateTime> publishedAt;

    // The first asset whose lower-cased name ends with ".whl".
    const PythonSdkReleaseAsset *wheel() const;
    // The first asset named "tavrin-trader-sdk-manifest.json".
    const PythonSdkReleaseAsset *manifest() const;
    // The first asset named "tavrin-trader-sdk-manifest.json.sig".
    const PythonSdkReleaseAsset *manifestSignature() const;

    // The release an API object describes, when it is complete and lies on
    // the web host under the repository's own tag; none otherwise.
    static std::optional<PythonSdkRelease> fromApi(const JsonObject &object, const QString &webHost);
    // The release the cache stored, or none when it deviates in any way (a
    // cached release is not validated again).
    static std::optional<PythonSdkRelease> fromCache(const JsonValue &value);
    // The cache's form: version, tag, prerelease, release_url,
    // published_at, assets.
    JsonObject toCache() const;

    friend bool operator==(const PythonSdkRelease &, const PythonSdkRelease &) = default;
};

// The answer of one check.
struct PythonSdkReleaseCheck {
    PythonSdkReleaseState state = PythonSdkReleaseState::checkFailed;
    std::optional<PythonSdkRelease> release;
    // Why the answer is what it is.
    std::optional<QString> message;
    // The release comes from the cache file, not from this request.
    bool fromCache = false;
};

} // namespace tavrin
