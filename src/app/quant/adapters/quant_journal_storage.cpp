/*
 * Puts journal bytes on disk through raw file descriptors, with one set of small helpers per
 * platform that report failure as a negative or nonzero result and leave the cause in errno.
 * DiskStorage builds on them and turns failures into FileSystemException. Appending needs
 * openForAppend before write and flush, while truncate works on a descriptor of its own.
 */
#include "app/quant/adapters/quant_journal_storage.h"

#include "app/utils/lease/file_system_exception.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tavrin {

namespace {

#ifdef Q_OS_WIN
int openAppend(const QString &path)
{
    // Binary mode keeps a line feed one byte; text mode would write two and break the lines' byte
    // counts.
    return ::_wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY,
                    _S_IREAD | _S_IWRITE);
}
int openExisting(const QString &path)
{
    return ::_wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_WRONLY | _O_BINARY);
}
long long writeSome(int descriptor, const char *bytes, qsizetype size)
{
    // The count is an unsigned int and the result an int, so a call takes at most 1 GiB and the
    // caller's loop writes the rest.
    return ::_write(descriptor, bytes, static_cast<unsigned int>(std::min<qsizetype>(size, 1 << 30)));
}
int syncDescriptor(int descriptor)
{
    return ::_commit(descriptor);
}
int closeDescriptor(int descriptor)
{
    return ::_close(descriptor);
}
int cutDescriptor(int descriptor, qint64 length)
{
    // Gives an error code rather than -1, mapped here to the convention of the other helpers.
    return ::_chsize_s(descriptor, length) == 0 ? 0 : -1;
}
#else
int openAppend(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}
int openExisting(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
}
long long writeSome(int descriptor, const char *bytes, qsizetype size)
{
    return ::write(descriptor, bytes, static_cast<size_t>(size));
}
int syncDescriptor(int descriptor)
{
    return ::fsync(descriptor);
}
int closeDescriptor(int descriptor)
{
    return ::close(descriptor);
}
int cutDescriptor(int descriptor, qint64 length)
{
    return ::ftruncate(descriptor, static_cast<off_t>(length));
}
#endif

[[noreturn]] void failWith(const QString &what, const QString &path, int code)
{
    throw FileSystemException(what, path, code, QString::fromLocal8Bit(std::strerror(code)));
}

class DiskStorage final : public QuantJournalStorage {
public:
    ~DiskStorage() override
    {
        // A failed close goes unreported here, since a destructor must not throw; call close to
        // learn of it.
        if (descriptor_ >= 0)
            closeDescriptor(descriptor_);
    }

    void openForAppend(const QString &path) override
    {
        path_ = path;
        descriptor_ = openAppend(path);
        if (descriptor_ < 0)
            failWith(QStringLiteral("Cannot open journal"), path, errno);
    }

    void write(QByteArrayView bytes) override
    {
        const char *next = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const long long written = writeSome(descriptor_, next, left);
            // Interrupted by a signal before anything was written: the same bytes are tried again.
            if (written < 0 && errno == EINTR)
                continue;
            // Zero bytes written sets no errno, so it is reported as a full disk instead of
            // looping without progress.
            if (written <= 0)
                failWith(QStringLiteral("Cannot write journal"), path_, written < 0 ? errno : ENOSPC);
            // A short write goes on where it stopped: 60 of 100 bytes taken leaves 40 for the next
            // turn.
            next += written;
            left -= static_cast<qsizetype>(written);
        }
    }

    void flush() override
    {
        if (syncDescriptor(descriptor_) != 0)
            failWith(QStringLiteral("Cannot flush journal"), path_, errno);
    }

    void close() override
    {
        if (descriptor_ < 0)
            return;
        // Cleared before closing, so that after a failure neither a second close nor the
        // destructor closes the same number again.
        const int descriptor = std::exchange(descriptor_, -1);
        if (closeDescriptor(descriptor) != 0)
            failWith(QStringLiteral("Cannot close journal"), path_, errno);
    }

    void truncate(const QString &path, qint64 length) override
    {
        const int descriptor = openExisting(path);
        if (descriptor < 0)
            failWith(QStringLiteral("Cannot open journal"), path, errno);
        // The sync runs only after a successful cut and makes the new length durable before this
        // returns.
        const bool cut = cutDescriptor(descriptor, length) == 0 && syncDescriptor(descriptor) == 0;
        // Saved at once, because the close below may overwrite errno; a failed cut is then
        // reported ahead of a failed close.
        const int code = errno;
        const bool closed = closeDescriptor(descriptor) == 0;
        if (!cut)
            failWith(QStringLiteral("Cannot cut journal"), path, code);
        if (!closed)
            failWith(QStringLiteral("Cannot close journal"), path, errno);
    }

private:
    QString path_;
    // Negative while no file is open.
    int descriptor_ = -1;
};

} // namespace

QuantJournalStorage::~QuantJournalStorage() = default;

std::unique_ptr<QuantJournalStorage> QuantJournalStorage::disk()
{
    return std::make_unique<DiskStorage>();
}

} // namespace tavrin
