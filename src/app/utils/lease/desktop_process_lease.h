#pragma once

#include "app/utils/lease/exclusive_lock_file.h"

#include <QString>

#include <optional>

namespace tavrin {

// The single-instance lease of the desktop terminal: holding it means this
// process has the exclusive lock on ".desktop-instance.lock" in the
// application-support directory. The lock file is never deleted and its
// content is never read or written; the operating system releases the lock
// when the holding process ends, even after a crash, so a stale file is
// simply locked again by the next start.
//
// The lock attempt never waits for another holder, so both operations
// complete at once and are plain calls.
class DesktopProcessLease {
public:
    // ".desktop-instance.lock"
    static QString lockFileName();

    // One attempt in directory (created with its missing parents): a new
    // lease, or nothing when another process holds the lock. Other
    // failures throw FileSystemException.
    static std::optional<DesktopProcessLease> tryAcquire(const QString &directory);

    // True when this process holds the lease: acquired on the first
    // successful call and kept for the life of the process (later calls
    // answer true at once); false when another process holds it.
    static bool acquireForApplication(const QString &directory);

    DesktopProcessLease(DesktopProcessLease &&) noexcept = default;
    DesktopProcessLease &operator=(DesktopProcessLease &&) noexcept = default;

private:
    explicit DesktopProcessLease(ExclusiveLockFile file);

    ExclusiveLockFile file_; // dropping the lease closes it, which releases the lock
};

} // namespace tavrin
