/*
 * Answers a release check by sending a conditional request to the releases API and turning its
 * outcome into a PythonSdkReleaseCheck. run reads the channel's cache into a CachedAnswer, ask
 * sends the request and sorts the answer by status, and candidateOf narrows a 200 body down to one
 * release. A throw inside ask ends in run, which then answers from the same CachedAnswer. The
 * coroutines take their arguments by value, so a running check does not refer to the
 * PythonSdkReleaseChecker that started it.
 */
#include "app/modules/home/workbench/runtime/python_sdk_release_checker.h"

#include "app/modules/home/workbench/runtime/python_sdk_release_cache.h"
#include "app/modules/home/workbench/runtime/python_sdk_release_fetch.h"
#include "app/quant/market/quant_strict_utf8.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QUrlQuery>

namespace tavrin {

namespace {

// UTF-8 takes at most three bytes per UTF-16 unit, so more bytes than this
// are too long in any case and are not read on.
constexpr qsizetype bodyByteLimit = 3 * PythonSdkReleaseChecker::bodyCharacterLimit + 1;

// The stable channel asks for ".../releases/latest", one object, and the other for a list,
// ".../releases?per_page=30". candidateOf expects these two body shapes, so the two functions
// change together.
QUrl requestUrl(const PythonSdkReleaseHosts &hosts, PythonSdkReleaseChannel channel)
{
    QUrl url = hosts.apiOrigin;
    QString path = QStringLiteral("/repos/") + PythonSdkReleaseHosts::repository() + QStringLiteral("/releases");
    if (channel == PythonSdkReleaseChannel::stable) {
        path += QStringLiteral("/latest");
    } else {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("per_page"), QStringLiteral("30"));
        url.setQuery(query);
    }
    url.setPath(path);
    return url;
}

// What the cache holds, as one check reads it at its start.
struct CachedAnswer {
    std::optional<JsonObject> stored;
    std::optional<QString> etag;

    std::optional<PythonSdkRelease> release() const
    {
        return stored ? PythonSdkRelease::fromCache(stored->value(u"release")) : std::nullopt;
    }

    // The cached release, still available, or the failure without one.
    PythonSdkReleaseCheck fallback(const QString &message) const
    {
        if (std::optional<PythonSdkRelease> cached = release())
            return {PythonSdkReleaseState::available, std::move(cached), message, true};
        return {PythonSdkReleaseState::checkFailed, std::nullopt, message, false};
    }

    // The 304 answer: the cached release, state and message.
    PythonSdkReleaseCheck unchanged() const
    {
        // Needs stored to be set, which ask tests before the call.
        std::optional<PythonSdkRelease> cached = release();
        std::optional<PythonSdkReleaseState> state = pythonSdkReleaseStateNamed(stored->value(u"state").toString());
        // A state name that is not recognised is replaced by one derived from the release:
        // available with a release, noRelease without.
        if (!state)
            state = cached ? PythonSdkReleaseState::available : PythonSdkReleaseState::noRelease;
        const JsonValue message = stored->value(u"message");
        return {*state, std::move(cached), message.isString() ? std::optional<QString>(message.asString()) : std::nullopt,
                true};
    }
};

// The candidate of a 200 answer: the stable release itself, or the first
// release candidate of the list; none when there is none. Throws on a body
// of another shape.
std::optional<JsonObject> candidateOf(const JsonValue &body, PythonSdkReleaseChannel channel)
{
    if (channel == PythonSdkReleaseChannel::stable) {
        if (!body.isObject())
            throw FormatException(QStringLiteral("The latest release is not an object"));
        const JsonObject &release = body.asObject();
        if (release.value(u"draft").toBool() || release.value(u"prerelease").toBool())
            return std::nullopt;
        return release;
    }
    if (!body.isArray())
        throw FormatException(QStringLiteral("The release list is not a list"));
    // The first match in the order of the list wins; versions are not compared with each other. An
    // item that is not an object is passed over, while a body that is not a list throws.
    for (const JsonValue &item : body.asArray()) {
        if (!item.isObject())
            continue;
        const JsonObject &release = item.asObject();
        if (release.value(u"draft").toBool() || !release.value(u"prerelease").toBool())
            continue;
        const QString tag = release.value(u"tag_name").toString();
        if (!tag.startsWith(u'v'))
            continue;
        // The tag without its leading v must parse as a PEP 440 version: "v1.4.0rc2" gives
        // "1.4.0rc2", a release candidate, whereas "v1.4.0b1" is a beta and is passed over.
        const std::optional<SdkPep440Version> version = SdkPep440Version::tryParse(tag.mid(1));
        if (version && version->releaseCandidate)
            return release;
    }
    return std::nullopt;
}

// Steps 2 to 8 of a check: any throw from here is the unreachable answer.
QCoro::Task<PythonSdkReleaseCheck> ask(std::shared_ptr<PythonSdkReleaseFetch> fetch, PythonSdkReleaseHosts hosts,
                                       PythonSdkReleaseChannel channel, PythonSdkReleaseCache cache,
                                       CachedAnswer cached)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"accept", "application/vnd.github+json"},
                                                 {"user-agent", "TavrinTraderDesktop"},
                                                 {"X-GitHub-Api-Version", "2022-11-28"}};
    if (cached.etag)
        headers.append({"if-none-match", cached.etag->toLatin1()});
    QCoro::Task<PythonSdkReleaseFetch::Answer> request = fetch->get(requestUrl(hosts, channel), headers, bodyByteLimit);
    const PythonSdkReleaseFetch::Answer answer = co_await std::move(request);
    std::optional<QString> text;
    // A cut body may end inside a character, so it is not decoded, and the missing text matters
    // only for status 200. A whole body must be UTF-8 whatever its status, so a 403 with other
    // bytes ends in the unreachable answer.
    if (!answer.cutOff) {
        text = quantStrictUtf8(answer.body);
        if (!text)
            throw FormatException(QStringLiteral("The release answer is not UTF-8"));
    }
    const QDateTime now = Clock::current().now();
    // The cached tag stands in when the answer has no ETag and the cached release is kept. Answers
    // that drop the release use answer.etag alone, because the old tag would then belong to
    // nothing in the cache file.
    const std::optional<QString> etagOrCached = answer.etag ? answer.etag : cached.etag;
    const auto finish = [&](const std::optional<QString> &etag, PythonSdkReleaseCheck check) {
        cache.writeStatus(etag, check, now);
        return check;
    };
    if (answer.status == 304 && cached.stored)
        co_return finish(etagOrCached, cached.unchanged());
    // On the other channel a 404 is treated like any HTTP failure and keeps the cached release.
    if (answer.status == 404 && channel == PythonSdkReleaseChannel::stable) {
        co_return finish(answer.etag, {PythonSdkReleaseState::noRelease, std::nullopt,
                                       PythonSdkReleaseChecker::stableMissingText(), false});
    }
    if (answer.status == 403 || answer.status == 429)
        co_return finish(etagOrCached, cached.fallback(PythonSdkReleaseChecker::rateLimitedText()));
    if (answer.status != 200)
        co_return finish(etagOrCached, cached.fallback(PythonSdkReleaseChecker::httpFailureText(answer.status)));
    // The byte limit alone is not enough: 2,000,000 ASCII characters stay below its 3,145,729
    // bytes and are refused here for passing 1,048,576. This answer goes out without a write, so
    // the cache file keeps its earlier content.
    if (!text || text->size() > PythonSdkReleaseChecker::bodyCharacterLimit) {
        co_return PythonSdkReleaseCheck{PythonSdkReleaseState::incompatibleRelease, std::nullopt,
                                        PythonSdkReleaseChecker::tooLargeText(), false};
    }
    const std::optional<JsonObject> candidate = candidateOf(Json::parse(QStringView(*text)), channel);
    if (!candidate) {
        co_return finish(answer.etag, {PythonSdkReleaseState::noRelease, std::nullopt,
                                       PythonSdkReleaseChecker::noPrereleaseText(), false});
    }
    std::optional<PythonSdkRelease> release = PythonSdkRelease::fromApi(*candidate, hosts.webHost);
    if (!release) {
        co_return finish(answer.etag, {PythonSdkReleaseState::incompatibleRelease, std::nullopt,
                                       PythonSdkReleaseChecker::incompleteText(), false});
    }
    // The write comes before the move, as it still reads release. If it throws, run gives the
    // unreachable answer instead of the new release.
    cache.writeRelease(answer.etag, *release, now);
    co_return PythonSdkReleaseCheck{PythonSdkReleaseState::available, std::move(release), std::nullopt, false};
}

QCoro::Task<PythonSdkReleaseCheck> run(std::shared_ptr<PythonSdkReleaseFetch> fetch, PythonSdkReleaseHosts hosts,
                                       PythonSdkReleaseChannel channel, PythonSdkReleaseCache cache)
{
    CachedAnswer cached{cache.read(), std::nullopt};
    if (cached.stored) {
        const QString etag = cached.stored->value(u"etag").toString();
        if (!etag.isEmpty())
            cached.etag = etag;
    }
    try {
        QCoro::Task<PythonSdkReleaseCheck> asking = ask(std::move(fetch), std::move(hosts), channel, cache, cached);
        co_return co_await std::move(asking);
    } catch (const std::exception &) {
    }
    // This stands after the try block, so a failed write here reaches the caller. The old tag is
    // stored again, which lets the next check still ask for a 304.
    PythonSdkReleaseCheck check = cached.fallback(PythonSdkReleaseChecker::unreachableText());
    cache.writeStatus(cached.etag, check, Clock::current().now());
    co_return check;
}

} // namespace

PythonSdkReleaseChecker::PythonSdkReleaseChecker(QString supportDirectory, PythonSdkReleaseHosts hosts)
    : supportDirectory_(std::move(supportDirectory)),
      hosts_(std::move(hosts)),
      fetch_(std::make_shared<PythonSdkReleaseFetch>())
{
}

PythonSdkReleaseChecker::~PythonSdkReleaseChecker()
{
    close();
}

QString PythonSdkReleaseChecker::httpFailureText(int status)
{
    return QStringLiteral("GitHub Release 检查失败（HTTP %1）。").arg(status);
}

QCoro::Task<PythonSdkReleaseCheck> PythonSdkReleaseChecker::check(PythonSdkReleaseChannel channel)
{
    // Not a coroutine itself: run gets its own copies of the fetch pointer and the hosts, so the
    // task may outlive this object.
    return run(fetch_, hosts_, channel, PythonSdkReleaseCache(supportDirectory_, channel));
}

void PythonSdkReleaseChecker::close()
{
    fetch_->close();
}

} // namespace tavrin
