#include "app/quant/adapters/service/quant_application_lease.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <QDir>

namespace tavrin {

QuantApplicationLease::QuantApplicationLease(ExclusiveLockFile file) : file_(std::move(file)) {}

QString QuantApplicationLease::lockFileName() { return QStringLiteral(".quant-storage.lock"); }

QuantApplicationLease QuantApplicationLease::acquire(const QString &hostDirectory)
{
    if (!QDir().mkpath(hostDirectory))
        throw FileSystemException(QStringLiteral("Creation of the directory failed"), hostDirectory);
    ExclusiveLockFile file = ExclusiveLockFile::openForAppending(QDir(hostDirectory).filePath(lockFileName()));
    try {
        file.lockExclusively();
    } catch (const FileSystemException &error) {
        if (!ExclusiveLockFile::isHeldElsewhere(error))
            throw;
        file.close();
        throw StateError(QStringLiteral("QUANT_STORAGE_IN_USE: 本地运行记录正由另一个窗口或进程使用"));
    }
    return QuantApplicationLease(std::move(file));
}

void QuantApplicationLease::release() noexcept
{
    if (file_)
        file_->close();
    file_.reset();
}

} // namespace tavrin
