/*
 * Keeps the outcome of the latest release check for one channel in a JSON file of its own,
 * together with the time and the etag. Reading treats every problem as an empty cache, while
 * writing throws StateError, so callers must be ready for a failed write. Both public writers
 * replace the whole file through the same private function.
 */
#include "app/modules/home/workbench/runtime/python_sdk_release_cache.h"

#include "app/utils/errors/exceptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tavrin {

namespace {

// A cache file is a few kilobytes; anything far larger is not ours.
constexpr qint64 readLimit = 4 * 1048576;

JsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? JsonValue(*text) : JsonValue();
}

} // namespace

// The channel's name is part of the file name, so checks of different channels do not overwrite
// each other.
PythonSdkReleaseCache::PythonSdkReleaseCache(const QString &supportDirectory, PythonSdkReleaseChannel channel)
    : folder_(QDir(supportDirectory).filePath(QStringLiteral("QuantRuntime"))),
      path_(QDir(folder_).filePath(QStringLiteral("release-check-") + pythonSdkReleaseChannelName(channel)
                                   + QStringLiteral(".json")))
{
}

std::optional<JsonObject> PythonSdkReleaseCache::read() const
{
    QFile file(path_);
    // The size is checked before anything is loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > readLimit)
        return std::nullopt;
    try {
        JsonValue value = Json::parse(QByteArrayView(file.readAll()));
        // Valid JSON of another type, such as a list, falls through to the same empty result as a
        // parse error.
        if (value.isObject())
            return std::move(value).asObject();
    } catch (const FormatException &) {
    }
    return std::nullopt;
}

void PythonSdkReleaseCache::writeStatus(const std::optional<QString> &etag, const PythonSdkReleaseCheck &check,
                                        const QDateTime &checkedAt) const
{
    write(JsonObject{{QStringLiteral("checked_at"), timeText(checkedAt)},
                     {QStringLiteral("etag"), textOrNull(etag)},
                     {QStringLiteral("state"), pythonSdkReleaseStateName(check.state)},
                     {QStringLiteral("message"), textOrNull(check.message)},
                     {QStringLiteral("release"), check.release ? JsonValue(check.release->toCache()) : JsonValue()}});
}

// Records a found release under the state "available" and, unlike writeStatus, leaves the
// "message" key out altogether.
void PythonSdkReleaseCache::writeRelease(const std::optional<QString> &etag, const PythonSdkRelease &release,
                                         const QDateTime &checkedAt) const
{
    write(JsonObject{{QStringLiteral("checked_at"), timeText(checkedAt)},
                     {QStringLiteral("etag"), textOrNull(etag)},
                     {QStringLiteral("state"), pythonSdkReleaseStateName(PythonSdkReleaseState::available)},
                     {QStringLiteral("release"), release.toCache()}});
}

QString PythonSdkReleaseCache::timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

void PythonSdkReleaseCache::write(const JsonObject &object) const
{
    // Also succeeds when the folder already exists, so it can run before each write.
    if (!QDir().mkpath(folder_))
        throw StateError(QStringLiteral("Cannot create ") + folder_);
    // QSaveFile writes to a temporary file and puts it in place only on commit. A failure before
    // that leaves the earlier cache file as it was.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(Json::pretty(object)) < 0 || !file.commit())
        throw StateError(QStringLiteral("Cannot write ") + path_ + QStringLiteral(": ") + file.errorString());
}

} // namespace tavrin
