/*
 * Opens a file and takes a non-blocking exclusive lock on it, using flock or LockFileEx. tryLockIn
 * runs the whole sequence of creating the directory, opening and locking, and turns a lock held
 * elsewhere into an empty result. The object owns its handle: moving passes it on, and closing or
 * destroying the object releases the lock with it.
 */
#include "app/utils/lease/exclusive_lock_file.h"

#include "app/utils/lease/file_system_exception.h"

#include <QDir>
#include <QFile>

#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tavrin {

namespace {

#ifdef Q_OS_WIN
const qintptr invalidHandle = reinterpret_cast<qintptr>(INVALID_HANDLE_VALUE);

HANDLE nativeHandle(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }

FileSystemException lastError(const QString &message, const QString &path)
{
    // Read before anything else, since later system calls may replace the code.
    const DWORD code = GetLastError();
    wchar_t *buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    const QString text = buffer ? QString::fromWCharArray(buffer).trimmed() : QString();
    LocalFree(buffer);
    return FileSystemException(message, path, static_cast<int>(code), text);
}
#else
const qintptr invalidHandle = -1;

FileSystemException lastError(const QString &message, const QString &path)
{
    const int code = errno;
    return FileSystemException(message, path, code, QString::fromLocal8Bit(std::strerror(code)));
}
#endif

} // namespace

ExclusiveLockFile::ExclusiveLockFile(QString path, qintptr handle)
    : path_(std::move(path)), handle_(handle)
{
}

// Sharing is fully allowed on Windows so that a second process can still open the file and fail at
// the lock, with a code tryLockIn knows, rather than here.
ExclusiveLockFile ExclusiveLockFile::openForAppending(const QString &path)
{
#ifdef Q_OS_WIN
    // LockFileEx needs read or write access; FILE_APPEND_DATA alone is not enough.
    const HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()),
                                      GENERIC_WRITE | FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw lastError(QStringLiteral("Cannot open file"), path);
    return ExclusiveLockFile(path, reinterpret_cast<qintptr>(handle));
#else
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // O_CLOEXEC matters for the lock: a program started by exec would otherwise inherit the
        // descriptor and could keep the lock alive after this process has closed its own.
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw lastError(QStringLiteral("Cannot open file"), path);
    return ExclusiveLockFile(path, fd);
#endif
}

// The source is left with invalidHandle, so its destructor cannot close the handle that now
// belongs here.
ExclusiveLockFile::ExclusiveLockFile(ExclusiveLockFile &&other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, invalidHandle))
{
}

ExclusiveLockFile &ExclusiveLockFile::operator=(ExclusiveLockFile &&other) noexcept
{
    // Moving onto itself must do nothing, or close would drop the lock.
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        handle_ = std::exchange(other.handle_, invalidHandle);
    }
    return *this;
}

ExclusiveLockFile::~ExclusiveLockFile() { close(); }

void ExclusiveLockFile::lockExclusively()
{
    if (handle_ == invalidHandle)
        throw FileSystemException(QStringLiteral("Cannot lock a closed file"), path_);
#ifdef Q_OS_WIN
    // Zero offset plus the maximum length covers the file from its first byte.
    OVERLAPPED whole = {};
    if (!LockFileEx(nativeHandle(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                    MAXDWORD, MAXDWORD, &whole))
        throw lastError(QStringLiteral("Cannot lock file"), path_);
#else
    int result;
    do {
        result = ::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        throw lastError(QStringLiteral("Cannot lock file"), path_);
#endif
}

std::optional<ExclusiveLockFile> ExclusiveLockFile::tryLockIn(const QString &directory, const QString &fileName)
{
    if (!QDir().mkpath(directory))
        throw FileSystemException(QStringLiteral("Creation of the directory failed"), directory);
    // Stays outside the try block: being refused access on opening also gives 13 on POSIX and must
    // not pass for a held lock.
    ExclusiveLockFile file = openForAppending(QDir(directory).filePath(fileName));
    try {
        file.lockExclusively();
    } catch (const FileSystemException &error) {
        // EAGAIN/EWOULDBLOCK on Linux (11), EACCES from fcntl locks (13),
        // ERROR_LOCK_VIOLATION on Windows (33), EWOULDBLOCK on macOS (35).
        const std::optional<int> code = error.osErrorCode();
        // An error without a code, such as the one for a closed file, is rethrown too.
        if (!code || (*code != 11 && *code != 13 && *code != 33 && *code != 35))
            throw;
        file.close();
        return std::nullopt;
    }
    return file;
}

void ExclusiveLockFile::close() noexcept
{
    if (handle_ == invalidHandle)
        return;
#ifdef Q_OS_WIN
    CloseHandle(nativeHandle(handle_));
#else
    ::close(static_cast<int>(handle_));
#endif
    // Makes a second close do nothing; the old number may by then belong to another open file.
    handle_ = invalidHandle;
}

} // namespace tavrin
