/*
 * Wraps a lock file in an optional, so acquire() either yields a held lease or throws, and
 * release() empties it.
 */
#include "app/quant/adapters/service/quant_application_lease.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

QuantApplicationLease::QuantApplicationLease(ExclusiveLockFile file) : file_(std::move(file)) {}

QString QuantApplicationLease::lockFileName() { return QStringLiteral(".quant-storage.lock"); }

QuantApplicationLease QuantApplicationLease::acquire(const QString &hostDirectory)
{
    std::optional<ExclusiveLockFile> file = ExclusiveLockFile::tryLockIn(hostDirectory, lockFileName());
    if (!file)
        throw StateError(QStringLiteral("QUANT_STORAGE_IN_USE: 本地运行记录正由另一个窗口或进程使用"));
    return QuantApplicationLease(std::move(*file));
}

void QuantApplicationLease::release() noexcept
{
    if (file_)
        file_->close();
    // The empty optional is what lets a second call do nothing.
    file_.reset();
}

} // namespace tavrin
