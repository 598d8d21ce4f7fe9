#pragma once

#include "app/modules/home/workbench/runtime/python_sdk_release.h"
#include "app/modules/home/workbench/runtime/sdk_release_contract.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// The release check's cache file of one channel:
// "<support>/QuantRuntime/release-check-<channel>.json", one JSON object
// with an indent of two spaces, written whole through a temporary file.
class PythonSdkReleaseCache {
public:
    PythonSdkReleaseCache(const QString &supportDirectory, PythonSdkReleaseChannel channel);

    const QString &path() const noexcept { return path_; }

    // The stored object, or none when the file is missing, unreadable, not
    // JSON or not an object (a broken cache counts as none).
    std::optional<JsonObject> read() const;

    // The status form: checked_at, etag, state, message and release (null
    // when the check has none). Throws on a failed write.
    void writeStatus(const std::optional<QString> &etag, const PythonSdkReleaseCheck &check,
                     const QDateTime &checkedAt) const;
    // The release form of a fresh release: checked_at, etag, state
    // "available" and release, without message.
    void writeRelease(const std::optional<QString> &etag, const PythonSdkRelease &release,
                      const QDateTime &checkedAt) const;

    // The time as the cache writes it: UTC, ISO 8601 with milliseconds.
    static QString timeText(const QDateTime &time);

private:
    void write(const JsonObject &object) const;

    QString folder_;
    QString path_;
};

} // namespace tavrin
