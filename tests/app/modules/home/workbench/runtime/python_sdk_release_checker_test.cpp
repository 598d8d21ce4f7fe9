/*
 * Runs PythonSdkReleaseChecker against a scripted peer on loopback and checks the request it
 * sends, the result it returns and the cache file it leaves. A reply is queued first, then a check
 * runs, and then the requests, the result and the cache bytes are read. The cache file is what
 * carries over between calls of the check helper, which makes a new checker each time. Small
 * builders make a complete release and spoil one part of it. The last test uses a local
 * BackendServer in place of the peer.
 */
#include "app/modules/home/workbench/runtime/python_sdk_release_checker.h"

#include "app/modules/home/workbench/runtime/python_sdk_release_cache.h"
#include "app/modules/home/workbench/runtime/python_sdk_release_fetch.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "backend/demo/backend_settings.h"
#include "backend/endpoints/sdk_release_feed_endpoints.h"
#include "backend/scripted/scripted_tcp_peer.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The host that release pages and downloads must be on. It differs from the API address, which is
// the peer's own, so the two cannot be swapped unnoticed.
const QString webHost = u"code.example.test"_s;
// Has 64 lower-case hex digits, the length of a SHA-256 digest, so it passes as well formed.
const QString digest = u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"_s;

// The tag forms the folder before the file name in the download link. The checker compares it with
// the release's own tag, so a file linked from another release makes the release incompatible.
JsonObject asset(const QString &tag, const QString &name, const JsonValue &digestValue, const QString &downloadTag = {})
{
    return JsonObject{{u"name"_s, name},
                      {u"browser_download_url"_s, u"https://"_s + webHost
                                                      + u"/TavrinTrader/tavrintrader-python-sdk/releases/download/"_s
                                                      + (downloadTag.isEmpty() ? tag : downloadTag) + u'/' + name},
                      {u"digest"_s, digestValue}};
}

// A complete release as the API describes it.
JsonObject release(const QString &tag, bool prerelease)
{
    // The API form carries the algorithm in front, while the checker's result and its cache hold
    // the bare hex digits.
    const QString sha = u"sha256:"_s + digest;
    // The assets stand in a fixed order that the cases rely on: index 0 is the wheel, 1 the
    // manifest and 2 its signature. The wheel's name has the version without the leading letter,
    // so v1.4.0 gives 1.4.0.
    return JsonObject{
        {u"tag_name"_s, tag},
        {u"html_url"_s, u"https://"_s + webHost + u"/TavrinTrader/tavrintrader-python-sdk/releases/tag/"_s + tag},
        {u"draft"_s, false},
        {u"prerelease"_s, prerelease},
        {u"published_at"_s, u"2026-11-02T08:00:00Z"_s},
        {u"assets"_s, JsonArray{asset(tag, u"tavrin_trader-"_s + tag.mid(1) + u"-py3-none-any.whl"_s, sha),
                                asset(tag, u"tavrin-trader-sdk-manifest.json"_s, sha),
                                asset(tag, u"tavrin-trader-sdk-manifest.json.sig"_s, sha)}},
    };
}

// Takes the object by value and returns the changed copy, so calls can be nested and the caller's
// release stays complete.
JsonObject with(JsonObject object, const QString &key, JsonValue value)
{
    object.insert(key, std::move(value));
    return object;
}

// The release with one asset member replaced.
JsonObject withAsset(const JsonObject &object, int index, const QString &key, JsonValue value)
{
    // The list and the asset are both copies, so the change has to be put back step by step: the
    // asset into the list, then the list into the release. The index must name an existing asset.
    JsonArray assets = object.value(u"assets").asArray();
    JsonObject changed = assets.at(index).asObject();
    changed.insert(key, std::move(value));
    assets.replace(index, changed);
    return with(object, u"assets"_s, assets);
}

class PythonSdkReleaseCheckerTest : public ::testing::Test {
protected:
    // A port of 0 means that listening failed. A fatal failure in SetUp keeps googletest from
    // running the test body, so no check is made against a dead address.
    void SetUp() override { ASSERT_NE(peer_.listenOnLoopback(), 0); }

    PythonSdkReleaseHosts hosts() const { return {peer_.origin(), webHost}; }
    QString cachePath(PythonSdkReleaseChannel channel) const
    {
        // Asked from the cache class itself, so the tests follow its choice of folder and file
        // name for each channel.
        return PythonSdkReleaseCache(support_.path(), channel).path();
    }
    QByteArray cacheBytes(PythonSdkReleaseChannel channel = PythonSdkReleaseChannel::stable) const
    {
        QFile file(cachePath(channel));
        // A file that cannot be opened reads as empty, so a comparison with expected text then
        // fails and prints the difference.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeCache(const QByteArray &bytes, PythonSdkReleaseChannel channel = PythonSdkReleaseChannel::stable) const
    {
        // The folder is made first because a test may write a cache before any checker has run,
        // and opening a file does not create its folder.
        QDir().mkpath(support_.filePath(u"QuantRuntime"_s));
        // Closed when the function returns, so the bytes are on disk before the next check reads
        // them.
        QFile file(cachePath(channel));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    PythonSdkReleaseCheck check(PythonSdkReleaseChannel channel = PythonSdkReleaseChannel::stable)
    {
        // A new checker for each call, so whatever a second check knows of the first has to come
        // from the cache file.
        PythonSdkReleaseChecker checker(support_.path(), hosts());
        return test::runTask(checker.check(channel));
    }

    // Starts a check that the test ends from outside.
    void startCheck(PythonSdkReleaseChecker &checker, std::optional<PythonSdkReleaseCheck> &result)
    {
        // The lambda captures nothing on purpose. It is a temporary that is gone after this
        // statement, while its coroutine may still be suspended; parameters are copied into the
        // coroutine, captures would not be. The checker and the result are still only referred to,
        // so both must live until the result has been set.
        started_ = [](PythonSdkReleaseChecker &owner, std::optional<PythonSdkReleaseCheck> *out) -> QCoro::Task<void> {
            *out = co_await owner.check(PythonSdkReleaseChannel::stable);
        }(checker, &result);
    }

    VirtualClock clock_;
    Clock::Override useClock_{clock_};
    QTemporaryDir support_;
    ScriptedTcpPeer peer_;
    // Keeps the running check alive after the helper has returned. It is declared last and so
    // destroyed first, before the peer, the folder and the clock.
    std::optional<QCoro::Task<void>> started_;
};

TEST_F(PythonSdkReleaseCheckerTest, AFreshReleaseIsCachedAndAnUnchangedAnswerComesFromTheCache)
{
    // The quotes are part of an entity tag, so they must come back unchanged in the cache file and
    // in the next request.
    peer_.enqueue(ScriptedReply::json(200, release(u"v1.4.0"_s, false), {{"ETag", "\"e1\""}}));
    const PythonSdkReleaseCheck first = check();
    EXPECT_EQ(first.state, PythonSdkReleaseState::available);
    EXPECT_FALSE(first.fromCache);
    EXPECT_FALSE(first.message);
    ASSERT_TRUE(first.release);
    EXPECT_EQ(first.release->version, u"1.4.0"_s);
    ASSERT_TRUE(first.release->wheel() && first.release->manifest() && first.release->manifestSignature());
    EXPECT_EQ(first.release->manifest()->sha256, digest);

    const ScriptedRequest &sent = peer_.requests().at(0);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, "/repos/TavrinTrader/tavrintrader-python-sdk/releases/latest");
    EXPECT_EQ(sent.header("accept"), "application/vnd.github+json");
    EXPECT_EQ(sent.header("user-agent"), "TavrinTraderDesktop");
    EXPECT_EQ(sent.header("X-GitHub-Api-Version"), "2022-11-28");
    // No cache exists yet, so there is no tag to ask with.
    EXPECT_EQ(sent.headerCount("if-none-match"), 0);

    // The virtual clock has not moved since the check, so this is exactly the time the checker
    // stored.
    const QString checkedAt = PythonSdkReleaseCache::timeText(clock_.now());
    const QString base = u"https://code.example.test/TavrinTrader/tavrintrader-python-sdk/releases/"_s;
    // Indented for its place inside the cache document, which is why the first line has no indent.
    // The publication time gains milliseconds on the way: 08:00:00Z is stored as 08:00:00.000Z.
    // Passing both values in one arg call fills the places in a single pass, so inserted text is
    // not searched for more markers.
    const QString releaseText = uR"({
    "version": "1.4.0",
    "tag": "v1.4.0",
    "prerelease": false,
    "release_url": "%1tag/v1.4.0",
    "published_at": "2026-11-02T08:00:00.000Z",
    "assets": [
      {
        "name": "tavrin_trader-1.4.0-py3-none-any.whl",
        "url": "%1download/v1.4.0/tavrin_trader-1.4.0-py3-none-any.whl",
        "sha256": "%2"
      },
      {
        "name": "tavrin-trader-sdk-manifest.json",
        "url": "%1download/v1.4.0/tavrin-trader-sdk-manifest.json",
        "sha256": "%2"
      },
      {
        "name": "tavrin-trader-sdk-manifest.json.sig",
        "url": "%1download/v1.4.0/tavrin-trader-sdk-manifest.json.sig",
        "sha256": "%2"
      }
    ]
  })"_s.arg(base, digest);
    EXPECT_EQ(QString::fromUtf8(cacheBytes()),
              uR"({
  "checked_at": "%1",
  "etag": "\"e1\"",
  "state": "available",
  "release": %2
})"_s.arg(checkedAt, releaseText));

    // The hour makes a rewritten check time visible: had the second check left the file alone, the
    // old time would still be in it.
    clock_.advanceBy(1h);
    peer_.enqueue(ScriptedReply::answer(304, "application/json", {}));
    const PythonSdkReleaseCheck second = check();
    EXPECT_EQ(peer_.requests().at(1).header("if-none-match"), "\"e1\"");
    EXPECT_EQ(second.state, PythonSdkReleaseState::available);
    EXPECT_TRUE(second.fromCache);
    // The 304 answer has no body, so this release was rebuilt from the cache file, and equality
    // shows that the file loses none of its fields.
    EXPECT_EQ(second.release, first.release);
    EXPECT_FALSE(second.message);
    // The status form: the cached entity tag kept, the message null.
    EXPECT_EQ(QString::fromUtf8(cacheBytes()),
              uR"({
  "checked_at": "%1",
  "etag": "\"e1\"",
  "state": "available",
  "message": null,
  "release": %2
})"_s.arg(PythonSdkReleaseCache::timeText(clock_.now()), releaseText));
}

TEST_F(PythonSdkReleaseCheckerTest, EveryStatusAndShapeOfAnswerHasItsResult)
{
    // Made by the reader of API answers and the cache writer themselves, so the release part has
    // exactly the form a real check stores.
    const QByteArray cachedRelease = [] {
        JsonObject cache{{u"checked_at"_s, u"2026-11-01T00:00:00.000Z"_s},
                         {u"etag"_s, u"\"old\""_s},
                         {u"state"_s, u"available"_s},
                         {u"release"_s, PythonSdkRelease::fromApi(release(u"v1.3.0"_s, false), webHost)->toCache()}};
        return Json::pretty(cache);
    }();
    // The same cache with a state name the checker does not know. On a 304 the stored release
    // still counts, and the state becomes available again.
    const QByteArray unknownState =
        Json::pretty(with(Json::parse(QByteArrayView(cachedRelease)).asObject(), u"state"_s, u"later"_s));
    using Channel = PythonSdkReleaseChannel;
    using State = PythonSdkReleaseState;
    struct Case {
        const char *name;
        Channel channel;
        QByteArray cache; // empty: none
        ScriptedReply reply;
        State state;
        QString message;
        bool fromCache;
        QString version; // empty: no release
        // The tag expected in the cache after the check. Without a value, the file must hold no
        // tag string, either because the member is absent or because it is null.
        std::optional<QString> storedEtag = std::nullopt;
    };
    // The two quotes count towards the limit: limit - 2 letters give a body of exactly the limit,
    // and limit - 1 letters one character more. Both bodies are valid JSON strings but not
    // objects, so the first is read and ends in the unreachable text, while the second is refused
    // for its length.
    const QByteArray bigBody = '"' + QByteArray(PythonSdkReleaseChecker::bodyCharacterLimit - 2, 'a') + '"';
    const QByteArray biggerBody = '"' + QByteArray(PythonSdkReleaseChecker::bodyCharacterLimit - 1, 'a') + '"';
    const QString unreachable = PythonSdkReleaseChecker::unreachableText();
    const QString incomplete = PythonSdkReleaseChecker::incompleteText();
    // With a cached release, a failed request still gives available, with the failure as the
    // message; without one it gives checkFailed. A tag sent with an error replaces the stored one,
    // as the 500 case shows, and the 429 case without a tag keeps the old. On the prerelease
    // channel the list is taken in order: the number 1 and the draft rc2 are passed over, and
    // 2.0.0rc1 wins over the later 1.9.0rc1. A spoiled digest, tag or link makes the whole release
    // incompatible.
    const QList<Case> cases{
        {"404 on stable", Channel::stable, {}, ScriptedReply::answer(404, "application/json", "{}", {{"ETag", "\"n\""}}),
         State::noRelease, PythonSdkReleaseChecker::stableMissingText(), false, {}, u"\"n\""_s},
        {"404 on prerelease", Channel::prerelease, {}, ScriptedReply::answer(404, "application/json", "{}"),
         State::checkFailed, u"GitHub Release 检查失败（HTTP 404）。"_s, false, {}},
        {"429 with a cached release", Channel::stable, cachedRelease,
         ScriptedReply::answer(429, "application/json", "{}"), State::available,
         PythonSdkReleaseChecker::rateLimitedText(), true, u"1.3.0"_s, u"\"old\""_s},
        {"403 without a cache", Channel::stable, {}, ScriptedReply::answer(403, "application/json", "{}"),
         State::checkFailed, PythonSdkReleaseChecker::rateLimitedText(), false, {}},
        {"500 with a cache", Channel::stable, cachedRelease,
         ScriptedReply::answer(500, "text/plain", "down", {{"ETag", "\"new\""}}), State::available,
         u"GitHub Release 检查失败（HTTP 500）。"_s, true, u"1.3.0"_s, u"\"new\""_s},
        {"304 without a cache", Channel::stable, {}, ScriptedReply::answer(304, "application/json", {}),
         State::checkFailed, u"GitHub Release 检查失败（HTTP 304）。"_s, false, {}},
        {"304 with an unknown cached state", Channel::stable, unknownState,
         ScriptedReply::answer(304, "application/json", {}), State::available, {}, true, u"1.3.0"_s, u"\"old\""_s},
        {"a broken cache counts as none", Channel::stable, "{not json",
         ScriptedReply::answer(304, "application/json", {}), State::checkFailed,
         u"GitHub Release 检查失败（HTTP 304）。"_s, false, {}},
        {"a body at the limit is read", Channel::stable, {}, ScriptedReply::answer(200, "application/json", bigBody),
         State::checkFailed, unreachable, false, {}},
        {"bad UTF-8", Channel::stable, cachedRelease,
         ScriptedReply::answer(200, "application/json", "{\"tag_name\": \"\xff\"}"), State::available, unreachable,
         true, u"1.3.0"_s, u"\"old\""_s},
        {"a draft on stable", Channel::stable, {}, ScriptedReply::json(200, with(release(u"v1.4.0"_s, false), u"draft"_s, true)),
         State::noRelease, PythonSdkReleaseChecker::noPrereleaseText(), false, {}},
        {"a draft then a candidate", Channel::prerelease, {},
         ScriptedReply::json(200, JsonArray{1, with(release(u"v2.0.0rc2"_s, true), u"draft"_s, true),
                                            release(u"v2.0.0rc1"_s, true), release(u"v1.9.0rc1"_s, true)}),
         State::available, {}, false, u"2.0.0rc1"_s},
        {"only final releases", Channel::prerelease, {},
         ScriptedReply::json(200, JsonArray{release(u"v1.4.0"_s, false), release(u"v1.3.0"_s, false)}),
         State::noRelease, PythonSdkReleaseChecker::noPrereleaseText(), false, {}},
        {"a manifest without digest", Channel::stable, {},
         ScriptedReply::json(200, withAsset(release(u"v1.4.0"_s, false), 1, u"digest"_s, JsonValue())),
         State::incompatibleRelease, incomplete, false, {}},
        {"an upper-case digest", Channel::stable, {},
         ScriptedReply::json(200, withAsset(release(u"v1.4.0"_s, false), 1, u"digest"_s,
                                            u"sha256:"_s + digest.toUpper())),
         State::incompatibleRelease, incomplete, false, {}},
        {"a candidate not flagged", Channel::stable, {}, ScriptedReply::json(200, release(u"v1.4.0rc2"_s, false)),
         State::incompatibleRelease, incomplete, false, {}},
        {"an upper-case RC tag", Channel::stable, {}, ScriptedReply::json(200, with(release(u"v1.4.0rc2"_s, false),
                                                                                    u"tag_name"_s, u"v1.4.0RC2"_s)),
         State::incompatibleRelease, incomplete, false, {}},
        {"the wheel under another tag", Channel::stable, {},
         ScriptedReply::json(200, withAsset(release(u"v1.4.0"_s, false), 0, u"browser_download_url"_s,
                                            asset(u"v1.3.0"_s, u"a.whl"_s, {}).value(u"browser_download_url"_s))),
         State::incompatibleRelease, incomplete, false, {}},
        {"a release page on another host", Channel::stable, {},
         ScriptedReply::json(200, with(release(u"v1.4.0"_s, false), u"html_url"_s,
                                       u"https://elsewhere.test/TavrinTrader/tavrintrader-python-sdk/releases/tag/v1.4.0"_s)),
         State::incompatibleRelease, incomplete, false, {}},
        {"a list on stable", Channel::stable, cachedRelease, ScriptedReply::json(200, JsonArray{}), State::available,
         unreachable, true, u"1.3.0"_s, u"\"old\""_s},
        {"cut in the body", Channel::stable, {},
         ScriptedReply::json(200, release(u"v1.4.0"_s, false)).closingInBody(10), State::checkFailed, unreachable,
         false, {}},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        // The cases share one folder, so the file left by the previous case has to go before this
        // one starts.
        QFile::remove(cachePath(item.channel));
        if (!item.cache.isEmpty())
            writeCache(item.cache, item.channel);
        peer_.enqueue(item.reply);
        const qsizetype sentBefore = peer_.requests().size();
        const PythonSdkReleaseCheck result = check(item.channel);
        // Exactly one request for each check: a failed answer is not asked for again. This also
        // makes the last request the one to look at below.
        ASSERT_EQ(peer_.requests().size(), sentBefore + 1);
        // A tag is sent only from a readable cache that has one. The broken cache starts with a
        // brace but has no etag member, so it counts as 0, like a case without a cache.
        EXPECT_EQ(peer_.requests().constLast().headerCount("if-none-match"),
                  item.cache.startsWith('{') && item.cache.contains("etag") ? 1 : 0);
        EXPECT_EQ(result.state, item.state) << qPrintable(toString(result.state));
        EXPECT_EQ(result.message.value_or(QString()), item.message);
        EXPECT_EQ(result.fromCache, item.fromCache);
        // An absent release reads as an empty version, which is how the table marks it.
        EXPECT_EQ(result.release ? result.release->version : QString(), item.version);
        // Every answer but a too-long body rewrites the cache.
        const JsonObject stored = Json::parse(QByteArrayView(cacheBytes(item.channel))).asObject();
        EXPECT_EQ(stored.value(u"state"_s).toString(), pythonSdkReleaseStateName(item.state));
        EXPECT_EQ(stored.value(u"etag"_s).isString() ? std::optional<QString>(stored.value(u"etag"_s).toString())
                                                      : std::nullopt,
                  item.storedEtag);
    }

    // Past the limit: refused and the cache left as it was, byte for byte.
    writeCache(cachedRelease);
    peer_.enqueue(ScriptedReply::answer(200, "application/json", biggerBody));
    const PythonSdkReleaseCheck tooLong = check();
    EXPECT_EQ(tooLong.state, State::incompatibleRelease);
    EXPECT_EQ(tooLong.message, PythonSdkReleaseChecker::tooLargeText());
    EXPECT_EQ(cacheBytes(), cachedRelease);
    // Far past it: the reading stops, with the same answer.
    peer_.enqueue(ScriptedReply::answer(200, "application/json", QByteArray(8 * 1048576, ' ')));
    EXPECT_EQ(check().state, State::incompatibleRelease);
    EXPECT_EQ(cacheBytes(), cachedRelease);
}

TEST_F(PythonSdkReleaseCheckerTest, AStalledHeadAndACloseEndInTheUnreachableAnswer)
{
    peer_.enqueue(ScriptedReply::json(200, release(u"v1.4.0"_s, false)).stallingBeforeAnswer());
    {
        PythonSdkReleaseChecker checker(support_.path(), hosts());
        std::optional<PythonSdkReleaseCheck> result;
        startCheck(checker, result);
        // The clock may move only once the request has reached the peer. The socket runs in real
        // time, so moving earlier could use up the limit before the wait for an answer had begun.
        ASSERT_TRUE(test::waitUntil([&] { return peer_.requests().size() == 1; }));
        // Stops one millisecond short of the limit, where the check must still be pending. The
        // next millisecond reaches it, which pins the limit from both sides.
        clock_.advanceBy(PythonSdkReleaseFetch::headLimit - 1ms);
        ASSERT_FALSE(result);
        clock_.advanceBy(1ms);
        // The result arrives through the event loop, so it is waited for and not read straight
        // after the clock moves. The block must not end earlier, because the running check refers
        // to both locals.
        ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->state, PythonSdkReleaseState::checkFailed);
        EXPECT_EQ(result->message, PythonSdkReleaseChecker::unreachableText());
    }
    peer_.enqueue(ScriptedReply::json(200, release(u"v1.4.0"_s, false)).stallingInBody(3));
    {
        PythonSdkReleaseChecker checker(support_.path(), hosts());
        std::optional<PythonSdkReleaseCheck> result;
        startCheck(checker, result);
        // The peer counts over the whole test, so the request of the first block is included.
        ASSERT_TRUE(test::waitUntil([&] { return peer_.requests().size() == 2; }));
        // The clock stays still from here on, so what ends the check is the close and not a time
        // limit.
        checker.close();
        ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->state, PythonSdkReleaseState::checkFailed);
        EXPECT_EQ(result->message, PythonSdkReleaseChecker::unreachableText());
        // A closed checker asks nobody.
        EXPECT_EQ(test::runTask(checker.check(PythonSdkReleaseChannel::stable)).message,
                  PythonSdkReleaseChecker::unreachableText());
        EXPECT_EQ(peer_.requests().size(), 2);
    }
}

TEST_F(PythonSdkReleaseCheckerTest, PlainHttpOutsideLoopbackIsNeverAsked)
{
    // An http address is accepted when it is the peer's loopback one, as in the other tests. With
    // a named host the check still returns a normal result with the unreachable text and does not
    // throw.
    PythonSdkReleaseChecker checker(support_.path(), {QUrl(u"http://api.example.test"_s), webHost});
    const PythonSdkReleaseCheck result = test::runTask(checker.check(PythonSdkReleaseChannel::stable));
    EXPECT_EQ(result.message, PythonSdkReleaseChecker::unreachableText());
    EXPECT_TRUE(peer_.requests().isEmpty());
}

TEST_F(PythonSdkReleaseCheckerTest, OnlyAFailedWriteOfTheFallbackFailsTheCheck)
{
    // A file where the cache folder should be: no cache can be written.
    QFile blocker(support_.filePath(u"QuantRuntime"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Closing leaves an empty file of that name on disk, which keeps a folder of the same name
    // from being made.
    blocker.close();
    peer_.enqueue(ScriptedReply::json(200, release(u"v1.4.0"_s, false)));
    PythonSdkReleaseChecker checker(support_.path(), hosts());
    // The answer is a complete release, so the error stems from the cache that cannot be written.
    // Failures of the request itself come back as a result in the tests above.
    EXPECT_THROW(test::runTask(checker.check(PythonSdkReleaseChannel::stable)), StateError);
}

TEST_F(PythonSdkReleaseCheckerTest, TheLocalBackEndOffersTheBundledSdkOnBothChannels)
{
    BackendServer server(BackendSettings::demo());
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The returned
    // number is 0 when listening failed.
    ASSERT_NE(server.listenOnLoopback(0), 0);
    // Read from the build folder, so the bundle has to be built before this test can run.
    QFile catalog(test::buildPath(u"bundle/Resources/quant_runtime/manifest.json"_s));
    ASSERT_TRUE(catalog.open(QIODevice::ReadOnly));
    const JsonObject bindings = Json::parse(QByteArrayView(catalog.readAll())).asObject().value(u"bindings"_s).asObject();
    // Taken from the first binding, so the catalog needs at least one.
    const QString sourceDigest = bindings.begin()->value.asObject().value(u"sdk_source_sha256"_s).toString();
    // The web host comes from the feed's own class, because the links in its answers name that
    // host and would be refused against another.
    PythonSdkReleaseChecker checker(support_.path(), {server.origin(), SdkReleaseFeedEndpoints::webHost()});
    const PythonSdkReleaseCheck stable = test::runTask(checker.check(PythonSdkReleaseChannel::stable));
    ASSERT_EQ(stable.state, PythonSdkReleaseState::available);
    EXPECT_EQ(stable.release->version, u"1.0.0"_s);
    // Ties the feed to the bundle: the manifest it offers has to carry the source digest recorded
    // in the bundled catalog.
    EXPECT_EQ(stable.release->manifest()->sha256, sourceDigest);
    // The same checker is used again for the other channel, so one check must not disturb the
    // next.
    const PythonSdkReleaseCheck candidate = test::runTask(checker.check(PythonSdkReleaseChannel::prerelease));
    ASSERT_EQ(candidate.state, PythonSdkReleaseState::available);
    EXPECT_EQ(candidate.release->tag, u"v1.1.0rc1"_s);
    EXPECT_TRUE(candidate.release->prerelease);
}

} // namespace
} // namespace tavrin
