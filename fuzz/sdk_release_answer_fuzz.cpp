// What the SDK release check reads from outside: a releases API answer and
// its own cache file. Whatever the bytes, the readers give a release or
// none; an accepted API release is complete (the three assets with their
// digests, a tag that is "v" and its canonical version), and a release
// written to the cache reads back and writes the same text again. A version read from any text
// parses again from its canonical form to the same version.

#include "app/modules/home/workbench/runtime/python_sdk_release.h"
#include "app/modules/home/workbench/runtime/sdk_release_contract.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrin;

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The cache's text of a release is stable: written, read and written
// again it is the same (addresses are written in their normal form once).
void checkRoundTrip(const PythonSdkRelease &release)
{
    const JsonObject written = release.toCache();
    const std::optional<PythonSdkRelease> again = PythonSdkRelease::fromCache(JsonValue(written));
    if (!again)
        fail("a cached release does not read back");
    const std::optional<PythonSdkRelease> third = PythonSdkRelease::fromCache(JsonValue(again->toCache()));
    if (!third || !(third->toCache() == again->toCache()))
        fail("a cached release reads back otherwise");
}

void checkApiRelease(const PythonSdkRelease &release)
{
    static const QRegularExpression digest(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    for (const PythonSdkReleaseAsset *asset : {release.wheel(), release.manifest(), release.manifestSignature()}) {
        if (!asset || !asset->sha256 || !digest.match(*asset->sha256).hasMatch())
            fail("an accepted release lacks an asset or its digest");
        if (asset->url.scheme() != u"https")
            fail("an accepted asset is not https");
    }
    const std::optional<SdkPep440Version> version = SdkPep440Version::tryParse(release.version);
    if (!version || version->tag() != release.tag || version->canonical() != release.version)
        fail("an accepted tag is not the canonical version");
    if (release.prerelease != version->releaseCandidate.has_value())
        fail("an accepted pre-release flag disagrees with the version");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    if (const std::optional<SdkPep440Version> version = SdkPep440Version::tryParse(text)) {
        const std::optional<SdkPep440Version> again = SdkPep440Version::tryParse(version->canonical());
        if (!again || again->compareTo(*version) != 0 || again->canonical() != version->canonical())
            fail("a version does not read back from its canonical form");
    }
    JsonValue value;
    try {
        value = Json::parse(QByteArrayView(bytes), {.maxDepth = 64, .maxBytes = 1 << 20});
    } catch (const FormatException &) {
        return 0;
    }
    if (value.isObject()) {
        if (const std::optional<PythonSdkRelease> release =
                PythonSdkRelease::fromApi(value.asObject(), QStringLiteral("code.example.test"))) {
            checkApiRelease(*release);
            checkRoundTrip(*release);
        }
        if (const std::optional<PythonSdkRelease> cached = PythonSdkRelease::fromCache(value.asObject().value(u"release")))
            checkRoundTrip(*cached);
    }
    if (const std::optional<PythonSdkRelease> cached = PythonSdkRelease::fromCache(value))
        checkRoundTrip(*cached);
    return 0;
}
