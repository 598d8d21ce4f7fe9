/*
 * File access for the dataset store, built to refuse links and anything that isn't the expected
 * kind of file. Most checks go through statusWithoutFollowing, which looks at the entry itself and
 * not at a link's target. Reading opens the file first and then checks the open descriptor, while
 * writing checks the target and leaves the replacement to AtomicFileWriter. Failures are thrown:
 * FileSystemException for system errors, FormatException for entries of the wrong kind, and
 * QuantDataError for exceeded limits.
 */
#include "app/quant/adapters/quant_dataset_files.h"

#include "app/quant/market/quant_data_error.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <limits>
#include <unistd.h>
#endif

namespace tavrin
{

namespace fs = std::filesystem;

namespace
{

fs::path nativePath(const QString &path)
{
    // Goes through UTF-16, so the result doesn't depend on the system's 8-bit code page.
    return fs::path(path.toStdU16String());
}

QString fromNative(const fs::path &path)
{
    return QString::fromStdU16String(path.u16string());
}

[[noreturn]] void failFileSystem(const QString &message, const QString &path, const std::error_code &error)
{
    throw FileSystemException(message, path, error.value(), QString::fromStdString(error.message()));
}

[[noreturn]] void failErrno(const QString &message, const QString &path, int code)
{
    throw FileSystemException(message, path, code, QString::fromLocal8Bit(std::strerror(code)));
}

fs::file_status statusWithoutFollowing(const QString &path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(nativePath(path), error);
    // A missing entry may also set the error code, but it is a valid answer that callers test for
    // with fs::exists.
    if (error && status.type() != fs::file_type::not_found)
        failFileSystem(QStringLiteral("Cannot read file status"), path, error);
    return status;
}

[[noreturn]] void missingOrLink()
{
    throw FormatException(QStringLiteral("数据文件缺失或为链接"));
}

[[noreturn]] void tooLarge()
{
    throw QuantDataError(QStringLiteral("DATA_LIMIT"), QStringLiteral("数据文件超过大小限制"));
}

int openWithoutFollowing(const QString &path)
{
#ifdef Q_OS_WIN
    // Windows opens a link's target; refuse a link by its name first.
    if (fs::is_symlink(statusWithoutFollowing(path)))
        return -1;
    return ::_wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_RDONLY | _O_BINARY);
#else
    // O_NONBLOCK: a FIFO put in the file's place must not hang the open;
    // it has no effect on reading a regular file.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
#endif
}

// Whether a process of that id is running (the writer of a pending file
// may still be writing it).
bool processRuns(qint64 processId)
{
#ifdef Q_OS_WIN
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(processId));
    // Being denied access proves that the process exists; other errors are taken to mean that it
    // doesn't.
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
#else
    // kill gives zero and negative ids a meaning of their own, addressing groups of processes, and
    // an id beyond pid_t would be cut to a different one.
    if (processId <= 0 || processId > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to someone else.
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
#endif
}

} // namespace

bool QuantDatasetFiles::exists(const QString &path)
{
    // A link counts as existing even when its target is gone.
    return fs::exists(statusWithoutFollowing(path));
}

QByteArray QuantDatasetFiles::readBounded(const QString &path, qint64 limit)
{
    const int descriptor = openWithoutFollowing(path);
    if (descriptor < 0) {
        // Kept at once, because later calls may overwrite errno. With O_NOFOLLOW, ELOOP is what
        // opening a link gives.
        const int code = errno;
        if (code == ENOENT || code == ELOOP || code == ENOTDIR)
            missingOrLink();
        failErrno(QStringLiteral("Cannot open file"), path, code);
    }
    // The file owns the descriptor from here and closes it on every way out.
    QFile file;
    // If this open fails, QFile has not taken over the descriptor, so it is closed by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
#ifdef Q_OS_WIN
        ::_close(descriptor);
#else
        ::close(descriptor);
#endif
        throw FileSystemException(file.errorString(), path);
    }
    struct stat status {};
    // Asks the descriptor and not the path, so the checks apply to the very file that is read even
    // if the path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0)
        failErrno(QStringLiteral("Cannot read file status"), path, errno);
    if (!S_ISREG(status.st_mode))
        missingOrLink();
    if (status.st_size > limit)
        tooLarge();

    // The file may grow while it is read; the bound holds for what is read.
    QByteArray bytes;
    // The extra byte leaves room to see the end of the file without growing the buffer. A 10-byte
    // file gets 11 bytes: the first read fills 10, the next returns 0 and ends the loop.
    bytes.resize(static_cast<qsizetype>(std::min<qint64>(status.st_size, limit) + 1));
    qint64 filled = 0;
    while (filled <= limit) {
        // Reached only if the file has grown. The buffer roughly doubles, from 11 to 23 bytes for
        // example, but never exceeds limit + 1. It always ends up larger than filled, so a count
        // of 0 can only mean the end of the file.
        if (filled == bytes.size())
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(limit + 1, filled * 2 + 1)));
        const qint64 count = file.read(bytes.data() + filled, bytes.size() - filled);
        if (count < 0)
            throw FileSystemException(QStringLiteral("Cannot read file: ") + file.errorString(), path);
        if (count == 0)
            break;
        filled += count;
    }
    // Byte limit + 1 was read, so the file grew past the bound after its size was checked.
    if (filled > limit)
        tooLarge();
    bytes.resize(static_cast<qsizetype>(filled));
    return bytes;
}

void QuantDatasetFiles::ensureDirectory(const QString &path, bool mustExist, const QString &missingMessage)
{
    // Not following links means that a link to a folder is no directory here and is refused by the
    // next check.
    const fs::file_status status = statusWithoutFollowing(path);
    if (fs::is_directory(status))
        return;
    if (fs::exists(status))
        throw FormatException(QStringLiteral("数据目录不能是链接或普通文件"));
    if (mustExist)
        throw FormatException(missingMessage);
    std::error_code error;
    fs::create_directories(nativePath(path), error);
    if (error)
        failFileSystem(QStringLiteral("Creation failed"), path, error);
    // A parent that is a link to a folder is followed by the creation; the
    // folder itself must still be a real one.
    if (!fs::is_directory(statusWithoutFollowing(path)))
        throw FormatException(QStringLiteral("数据目录不能是链接或普通文件"));
}

void QuantDatasetFiles::atomicWrite(const QString &path, const QString &text)
{
    atomicWrite(path, text.toUtf8());
}

void QuantDatasetFiles::atomicWrite(const QString &path, const QByteArray &bytes)
{
    // Read before the write, because the mode to restore belongs to the file that is about to be
    // replaced.
    const fs::file_status status = statusWithoutFollowing(path);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw FormatException(QStringLiteral("数据目标不能是链接或目录"));
    // The writer reports failure as a text; an empty one means success.
    const QString error = AtomicFileWriter::writeThroughPending(path, bytes);
    if (!error.isEmpty())
        throw FileSystemException(error, path);
    // The new file takes the place of the old one with the old one's mode
    // (a file the user made read-only stays read-only).
    if (fs::exists(status)) {
        std::error_code kept;
        // By now the new content is in place, so a failure to set the mode is thrown although the
        // data has been written.
        fs::permissions(nativePath(path), status.permissions(), fs::perm_options::replace | fs::perm_options::nofollow,
                        kept);
        // Some systems can't change a mode without following links; there the call is repeated in
        // its plain form.
        if (kept == std::errc::operation_not_supported)
            fs::permissions(nativePath(path), status.permissions(), fs::perm_options::replace, kept);
        if (kept)
            failFileSystem(QStringLiteral("Cannot keep the file's mode"), path, kept);
    }
}

std::optional<QuantDatasetFiles::Identity> QuantDatasetFiles::identity(const QString &path)
{
#ifdef Q_OS_WIN
    const fs::file_status status = statusWithoutFollowing(path);
    if (!fs::is_regular_file(status))
        return std::nullopt;
    std::error_code error;
    const auto size = fs::file_size(nativePath(path), error);
    const auto written = fs::last_write_time(nativePath(path), error);
    if (error)
        return std::nullopt;
    // Device, inode and change time stay 0 here, so on Windows size and write time alone tell
    // files apart.
    return Identity{0, 0, qint64(size), qint64(written.time_since_epoch().count()), 0};
#else
    struct stat status {};
    // lstat describes a link itself, so a link has no identity, and neither has a missing file.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Times are joined into nanoseconds: 5 s and 7 ns become 5000000007. The change time also
    // moves when a file's write time is set back by hand.
    return Identity{qint64(status.st_dev), qint64(status.st_ino), qint64(status.st_size),
                    qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                    qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
#endif
}

bool QuantDatasetFiles::removeOrphanedPending(const QString &path)
{
    // "<file>.<process id>_<random number>.pending"
    static const QRegularExpression name(QStringLiteral("\\.([0-9]+)_[0-9]+\\.pending$"));
    // For "x.json.4711_82.pending" the captured writer is 4711.
    const QRegularExpressionMatch match = name.match(path);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qint64 writer = match.captured(1).toLongLong(&ok);
    // A number too large for 64 bits, this process itself or a running writer all keep the file.
    // An id since reused by another process keeps it too, until a later call finds that process
    // gone.
    if (!ok || writer == QCoreApplication::applicationPid() || processRuns(writer))
        return false;
    std::error_code error;
    return fs::remove(nativePath(path), error) && !error;
}

QStringList QuantDatasetFiles::listEntries(const QString &folder, qsizetype limit, const QString &overLimitMessage)
{
    QStringList paths;
    std::error_code error;
    fs::directory_iterator entries(nativePath(folder), error);
    if (error)
        failFileSystem(QStringLiteral("Directory listing failed"), folder, error);
    for (const fs::directory_entry &entry : entries) {
        // Checked before the append, so exactly limit entries pass and one more throws.
        if (paths.size() == limit)
            throw QuantDataError(QStringLiteral("DATA_LIMIT"), overLimitMessage);
        paths.append(fromNative(entry.path()));
    }
    // The directory is read in no particular order; sorting makes the listing the same each time.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void QuantDatasetFiles::remove(const QString &path)
{
    std::error_code error;
    // A file that is already missing counts as a failure too, since fs::remove then returns false.
    if (!fs::remove(nativePath(path), error) || error)
        failFileSystem(QStringLiteral("Deletion failed"), path, error);
}

QString QuantDatasetFiles::resolvedDirectory(const QString &path)
{
    std::error_code error;
    // canonical needs the path to exist and gives an absolute path without links.
    const fs::path resolved = fs::canonical(nativePath(path), error);
    if (error)
        failFileSystem(QStringLiteral("Cannot resolve symbolic links"), path, error);
    return fromNative(resolved);
}

} // namespace tavrin
