#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// An open file handle on which this process may hold an exclusive,
// whole-file lock of the operating system (flock on POSIX, LockFileEx on
// Windows). The lock belongs to the open handle: it lasts until the handle
// is closed or the process ends, also when the process crashes. Failures
// throw FileSystemException with the operating system's error code.
class ExclusiveLockFile {
public:
    // Opens path for appending, creating the file when missing; an
    // existing file is reused as it is (never truncated, never written).
    static ExclusiveLockFile openForAppending(const QString &path);

    ExclusiveLockFile(ExclusiveLockFile &&other) noexcept;
    ExclusiveLockFile &operator=(ExclusiveLockFile &&other) noexcept;
    ExclusiveLockFile(const ExclusiveLockFile &) = delete;
    ExclusiveLockFile &operator=(const ExclusiveLockFile &) = delete;
    ~ExclusiveLockFile();

    // One attempt, without waiting for another holder to let go. Throws
    // FileSystemException when the lock is not granted: a lock held
    // elsewhere reports the platform's "would block" / "lock violation"
    // code.
    void lockExclusively();

    // Opens fileName in directory (created with its missing parents) and
    // locks it: the locked handle, or nothing when another handle holds the
    // lock. Other failures throw FileSystemException.
    static std::optional<ExclusiveLockFile> tryLockIn(const QString &directory, const QString &fileName);

    // Closes the handle, which releases a lock held on it.
    void close() noexcept;

    const QString &path() const noexcept { return path_; }

private:
    ExclusiveLockFile(QString path, qintptr handle);

    QString path_;
    qintptr handle_; // file descriptor or Windows HANDLE; invalidHandle when closed
};

} // namespace tavrin
