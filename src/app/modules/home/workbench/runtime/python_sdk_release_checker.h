#pragma once

#include "app/modules/home/workbench/runtime/python_sdk_release.h"
#include "app/modules/home/workbench/runtime/sdk_release_contract.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>

namespace tavrin {

class PythonSdkReleaseFetch;

// Asks the SDK repository's releases API for the newest release of a
// channel, checks that it is complete (a wheel, a manifest and its
// signature, each with a SHA-256 digest), keeps the answer in the channel's
// cache file below the support directory, and answers from the cached
// release when the API limits, fails or cannot be reached. It downloads
// nothing. Every check sends the conditional request; the cache age is
// kept for a later choice to answer young caches without one. UI thread.
class PythonSdkReleaseChecker {
public:
    static constexpr std::chrono::hours cacheAge{24};
    // Bodies longer than this many characters are refused unread.
    static constexpr qsizetype bodyCharacterLimit = 1048576;

    PythonSdkReleaseChecker(QString supportDirectory, PythonSdkReleaseHosts hosts);
    ~PythonSdkReleaseChecker();
    PythonSdkReleaseChecker(const PythonSdkReleaseChecker &) = delete;
    PythonSdkReleaseChecker &operator=(const PythonSdkReleaseChecker &) = delete;

    // Network and data failures become results; only a failed cache write
    // while answering another failure fails the check itself.
    QCoro::Task<PythonSdkReleaseCheck> check(PythonSdkReleaseChannel channel);

    // Closes the client by force: a check waiting on it ends through the
    // unreachable answer, and later checks answer so at once.
    void close();

    // The texts of the answers.
    static QString stableMissingText() { return QStringLiteral("SDK 仓库还没有正式 Stable Release。"); }
    static QString rateLimitedText() { return QStringLiteral("GitHub API 暂时限流；继续使用本机已验证版本。"); }
    static QString unreachableText() { return QStringLiteral("无法连接 GitHub；继续使用本机已验证版本。"); }
    static QString noPrereleaseText() { return QStringLiteral("当前没有可用的预发行版。"); }
    static QString tooLargeText() { return QStringLiteral("GitHub Release 响应超过允许大小。"); }
    static QString incompleteText() { return QStringLiteral("GitHub Release 缺少兼容的 SDK wheel 或完整性清单。"); }
    static QString httpFailureText(int status);

private:
    QString supportDirectory_;
    PythonSdkReleaseHosts hosts_;
    std::shared_ptr<PythonSdkReleaseFetch> fetch_;
};

} // namespace tavrin
