#pragma once

#include "app/quant/ziv/verified_executable.h"

#include "app/quant/ziv/ziv_bundle_manifest.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The largest engine executable the check reads.
inline constexpr qint64 kZivMaxExecutableBytes = 33554432;

// Checks the engine executable against the digest its manifest named, on a
// background worker that gets copies of the three texts. The file is
// opened once; its type and size are taken and its bytes hashed through
// that descriptor, which the result keeps open, so that a start runs the
// very bytes that were checked.
//
// Fails with StateError "内置引擎缺失或校验失败，请更新完整应用" when the path
// is not absolute, is no regular file (links followed) or is larger than
// kZivMaxExecutableBytes (all without hashing), or when the digest differs
// and the manifest on disk does not name the file's real digest either; with
// StateError "应用已更新，请重新启动 Zodu 后再回测；当前进程仍使用旧版引擎清单"
// when the digest differs but the manifest on disk now names it (the
// application was updated under the running process). A failure while
// reading the executable's bytes passes on as FileSystemException.
QCoro::Task<VerifiedExecutable> verifyZivExecutable(QString peerPath, QString expectedDigest, QString manifestPath);

} // namespace tavrin
