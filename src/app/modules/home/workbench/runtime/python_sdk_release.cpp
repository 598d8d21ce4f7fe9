/*
 * Builds a release description from either of two JSON forms and writes the one the cache keeps.
 * The path from the releases API is strict about meaning: the page address, tag, version,
 * prerelease flag and downloads must agree with each other, and the wheel, the manifest and its
 * signature must each carry a digest. The path from the cache checks JSON types and that addresses
 * parse, relying on the earlier checks for the rest. What toCache writes is what fromCache reads,
 * so their keys and null rules must change together.
 */
#include "app/modules/home/workbench/runtime/python_sdk_release.h"

#include "app/modules/home/workbench/runtime/sdk_release_contract.h"

#include <QRegularExpression>

#include <array>

namespace tavrin {

namespace {

// Indexed by the enumerator's value, so the order here must match the enum's. The lookup by name
// casts the index back and relies on the same order.
constexpr std::array stateNames{"available", "noRelease", "incompatibleRelease", "checkFailed"};

// The result points into the given list and is valid only while that list lives unchanged; null
// means that no name matched.
const PythonSdkReleaseAsset *firstAsset(const QList<PythonSdkReleaseAsset> &assets, auto matches)
{
    for (const PythonSdkReleaseAsset &asset : assets) {
        if (matches(asset.name))
            return &asset;
    }
    return nullptr;
}

std::optional<QDateTime> dateTimeOf(const JsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(value.asString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    // Normalised to UTC so that times written with different offsets are held in one form.
    return parsed.toUTC();
}

// "sha256:" and 64 lower-case hexadecimal digits gives the digits.
std::optional<QString> digestOf(const JsonValue &value)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("sha256:([0-9a-f]{64})")));
    const QRegularExpressionMatch match = pattern.match(value.toString());
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

bool onWebHost(const QUrl &url, const QString &webHost)
{
    // QUrl gives the host in lower case, hence the lowering on the other side. Port -1 means that
    // the address names no port, so even an explicit ":443" is refused.
    return url.isValid() && url.scheme() == u"https" && url.host() == webHost.toLower() && url.port() == -1
        && url.userInfo().isEmpty();
}

} // namespace

QString pythonSdkReleaseStateName(PythonSdkReleaseState state)
{
    return QString::fromLatin1(stateNames[static_cast<std::size_t>(state)]);
}

std::optional<PythonSdkReleaseState> pythonSdkReleaseStateNamed(const QString &name)
{
    for (std::size_t index = 0; index < stateNames.size(); ++index) {
        if (name == QLatin1StringView(stateNames[index]))
            return static_cast<PythonSdkReleaseState>(index);
    }
    return std::nullopt;
}

QString toString(PythonSdkReleaseState state)
{
    return QStringLiteral("PythonSdkReleaseState.") + pythonSdkReleaseStateName(state);
}

const PythonSdkReleaseAsset *PythonSdkRelease::wheel() const
{
    // Lowered first, so "SDK.WHL" counts as a wheel too; the two manifest names below must match
    // exactly.
    return firstAsset(assets, [](const QString &name) { return name.toLower().endsWith(u".whl"); });
}

const PythonSdkReleaseAsset *PythonSdkRelease::manifest() const
{
    return firstAsset(assets, [](const QString &name) { return name == u"tavrin-trader-sdk-manifest.json"; });
}

const PythonSdkReleaseAsset *PythonSdkRelease::manifestSignature() const
{
    return firstAsset(assets, [](const QString &name) { return name == u"tavrin-trader-sdk-manifest.json.sig"; });
}

std::optional<PythonSdkRelease> PythonSdkRelease::fromApi(const JsonObject &object, const QString &webHost)
{
    const JsonValue tagValue = object.value(u"tag_name");
    // A draft is not a published release and is refused before anything else is examined.
    if (!tagValue.isString() || object.value(u"draft").toBool())
        return std::nullopt;
    const QString tag = tagValue.asString();
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl releaseUrl(object.value(u"html_url").toString(), QUrl::StrictMode);
    const QString repository = QLatin1Char('/') + PythonSdkReleaseHosts::repository();
    // The page path has to be exactly the repository's path followed by the tag, for example
    // "/releases/tag/v1.2.0" after the repository, with no query or fragment. This ties the
    // address to the same tag that the version is read from.
    if (!onWebHost(releaseUrl, webHost) || releaseUrl.path() != repository + QStringLiteral("/releases/tag/") + tag
        || releaseUrl.hasQuery() || releaseUrl.hasFragment())
        return std::nullopt;
    if (!tag.startsWith(u'v'))
        return std::nullopt;
    const std::optional<SdkPep440Version> version = SdkPep440Version::tryParse(tag.mid(1));
    // The parsed version must give back the very same tag, so another spelling of an equal version
    // is refused.
    if (!version || version->tag() != tag)
        return std::nullopt;
    const bool prerelease = object.value(u"prerelease").toBool();
    // The API's flag and the version must tell the same story: a release candidate has to be
    // marked as a prerelease, and a version without a candidate part must not be.
    if (prerelease != version->releaseCandidate.has_value())
        return std::nullopt;
    const JsonValue assetsValue = object.value(u"assets");
    if (!assetsValue.isArray())
        return std::nullopt;
    PythonSdkRelease release;
    release.version = tag.mid(1);
    release.tag = tag;
    release.prerelease = prerelease;
    release.releaseUrl = releaseUrl;
    release.publishedAt = dateTimeOf(object.value(u"published_at"));
    // The tag and the closing slash are part of the prefix, so files of "v1.2.0" cannot be taken
    // for those of "v1.2.01".
    const QString downloads = repository + QStringLiteral("/releases/download/") + tag + QLatin1Char('/');
    for (const JsonValue &item : assetsValue.asArray()) {
        if (!item.isObject())
            continue;
        const JsonObject &asset = item.asObject();
        const JsonValue name = asset.value(u"name");
        const QUrl url(asset.value(u"browser_download_url").toString(), QUrl::StrictMode);
        // An unsuitable asset is left out without rejecting the release; the check after the loop
        // decides whether enough remains.
        if (!name.isString() || !onWebHost(url, webHost) || !url.path().startsWith(downloads))
            continue;
        release.assets.append({name.asString(), url, digestOf(asset.value(u"digest"))});
    }
    // Run on the filtered list, so a needed file that was skipped above counts as absent. Other
    // assets may lack a digest, these three may not.
    for (const PythonSdkReleaseAsset *needed : {release.wheel(), release.manifest(), release.manifestSignature()}) {
        if (!needed || !needed->sha256)
            return std::nullopt;
    }
    return release;
}

std::optional<PythonSdkRelease> PythonSdkRelease::fromCache(const JsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const JsonObject &object = value.asObject();
    const JsonValue assets = object.value(u"assets");
    const JsonValue version = object.value(u"version");
    const JsonValue tag = object.value(u"tag");
    const JsonValue prerelease = object.value(u"prerelease");
    const JsonValue releaseUrl = object.value(u"release_url");
    const JsonValue publishedAt = object.value(u"published_at");
    // A missing key fails here like a wrong type does, except where null is allowed: the
    // publication time is optional.
    if (!assets.isArray() || !version.isString() || !tag.isString() || !prerelease.isBool() || !releaseUrl.isString()
        || !(publishedAt.isString() || publishedAt.isNull()))
        return std::nullopt;
    PythonSdkRelease release;
    release.version = version.asString();
    release.tag = tag.asString();
    release.prerelease = prerelease.asBool();
    release.releaseUrl = QUrl(releaseUrl.asString(), QUrl::StrictMode);
    if (!release.releaseUrl.isValid())
        return std::nullopt;
    release.publishedAt = dateTimeOf(publishedAt);
    for (const JsonValue &item : assets.asArray()) {
        if (!item.isObject())
            continue;
        const JsonObject &asset = item.asObject();
        const JsonValue name = asset.value(u"name");
        const JsonValue url = asset.value(u"url");
        const JsonValue sha256 = asset.value(u"sha256");
        // Unlike in the API's answer, one malformed asset object rejects the whole release, since
        // dropping it would give a release other than the one stored.
        if (!name.isString() || !url.isString() || !(sha256.isString() || sha256.isNull()))
            return std::nullopt;
        const QUrl parsed(url.asString(), QUrl::StrictMode);
        if (!parsed.isValid())
            return std::nullopt;
        release.assets.append({name.asString(), parsed,
                               sha256.isString() ? std::optional<QString>(sha256.asString()) : std::nullopt});
    }
    return release;
}

JsonObject PythonSdkRelease::toCache() const
{
    JsonArray assetList;
    for (const PythonSdkReleaseAsset &asset : assets) {
        // Addresses are written fully encoded, so that the strict parser accepts them when they
        // are read back.
        assetList.append(JsonObject{{QStringLiteral("name"), asset.name},
                                    {QStringLiteral("url"), asset.url.toString(QUrl::FullyEncoded)},
                                    {QStringLiteral("sha256"), asset.sha256 ? JsonValue(*asset.sha256) : JsonValue()}});
    }
    return JsonObject{
        {QStringLiteral("version"), version},
        {QStringLiteral("tag"), tag},
        {QStringLiteral("prerelease"), prerelease},
        {QStringLiteral("release_url"), releaseUrl.toString(QUrl::FullyEncoded)},
        {QStringLiteral("published_at"),
         publishedAt ? JsonValue(publishedAt->toUTC().toString(Qt::ISODateWithMs)) : JsonValue()},
        {QStringLiteral("assets"), assetList},
    };
}

} // namespace tavrin
