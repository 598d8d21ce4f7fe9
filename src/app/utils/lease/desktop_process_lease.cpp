#include "app/utils/lease/desktop_process_lease.h"

#include "app/utils/lease/file_system_exception.h"

#include <QDir>

namespace tavrin {

DesktopProcessLease::DesktopProcessLease(ExclusiveLockFile file) : file_(std::move(file)) {}

QString DesktopProcessLease::lockFileName() { return QStringLiteral(".desktop-instance.lock"); }

std::optional<DesktopProcessLease> DesktopProcessLease::tryAcquire(const QString &directory)
{
    if (!QDir().mkpath(directory))
        throw FileSystemException(QStringLiteral("Creation of the directory failed"), directory);
    ExclusiveLockFile file =
        ExclusiveLockFile::openForAppending(QDir(directory).filePath(lockFileName()));
    try {
        file.lockExclusively();
    } catch (const FileSystemException &error) {
        if (!ExclusiveLockFile::isHeldElsewhere(error))
            throw;
        file.close();
        return std::nullopt;
    }
    return DesktopProcessLease(std::move(file));
}

bool DesktopProcessLease::acquireForApplication(const QString &directory)
{
    // Never destroyed: the handle stays open until the process ends.
    static std::optional<DesktopProcessLease> *held = new std::optional<DesktopProcessLease>();
    if (!held->has_value())
        *held = tryAcquire(directory);
    return held->has_value();
}

} // namespace tavrin
