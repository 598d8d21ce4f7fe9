/*
 * Wraps a locked file in a lease object, and keeps one such lease in a static for the application.
 */
#include "app/utils/lease/desktop_process_lease.h"

namespace tavrin {

DesktopProcessLease::DesktopProcessLease(ExclusiveLockFile file) : file_(std::move(file)) {}

QString DesktopProcessLease::lockFileName() { return QStringLiteral(".desktop-instance.lock"); }

std::optional<DesktopProcessLease> DesktopProcessLease::tryAcquire(const QString &directory)
{
    std::optional<ExclusiveLockFile> file = ExclusiveLockFile::tryLockIn(directory, lockFileName());
    if (!file)
        return std::nullopt;
    return DesktopProcessLease(std::move(*file));
}

bool DesktopProcessLease::acquireForApplication(const QString &directory)
{
    // Never destroyed: the handle stays open until the process ends.
    static std::optional<DesktopProcessLease> *held = new std::optional<DesktopProcessLease>();
    // Once held, no new attempt is made: it would open a second handle and be refused by this
    // process's own lock. A failed attempt leaves held empty, so a later call tries again.
    if (!held->has_value())
        *held = tryAcquire(directory);
    return held->has_value();
}

} // namespace tavrin
