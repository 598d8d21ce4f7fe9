#include "app/quant/ziv/verify_ziv_executable.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QtConcurrent>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tavrin {

namespace {

QString missingText()
{
    return QStringLiteral("内置引擎缺失或校验失败，请更新完整应用");
}

QString updatedText()
{
    return QStringLiteral("应用已更新，请重新启动 Zodu 后再回测；当前进程仍使用旧版引擎清单");
}

// A descriptor closed on every way out unless handed on.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) {
#ifdef Q_OS_WIN
            ::_close(fd_);
#else
            ::close(fd_);
#endif
        }
    }
    int get() const noexcept { return fd_; }
    int release() noexcept { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Opens for reading, links followed; on Windows writers are shut out for
// as long as the file is open.
int openExecutable(const QString &path)
{
#ifdef Q_OS_WIN
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                        GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
#else
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
#endif
}

// Whether the open file is a regular file of at most the limit.
bool isAcceptableFile(int fd)
{
#ifdef Q_OS_WIN
    struct _stat64 status;
    if (::_fstat64(fd, &status) != 0)
        return false;
    return (status.st_mode & _S_IFMT) == _S_IFREG && status.st_size <= kZivMaxExecutableBytes;
#else
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    return S_ISREG(status.st_mode) && status.st_size <= kZivMaxExecutableBytes;
#endif
}

// Every byte of the open file, at most the limit; a file that grew past it
// since its size was taken counts as damaged.
QByteArray readAll(int fd, const QString &path)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
#ifdef Q_OS_WIN
        const int count = ::_read(fd, buffer, sizeof buffer);
#else
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
#endif
        if (count == 0)
            return bytes;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            throw FileSystemException(QStringLiteral("Cannot read file"), path, code,
                                      QString::fromLocal8Bit(std::strerror(code)));
        }
        bytes.append(buffer, qsizetype(count));
        if (bytes.size() > kZivMaxExecutableBytes)
            throw StateError(missingText());
    }
}

// Whether the manifest on disk names the digest; any failure reading or
// decoding it counts as no.
bool manifestNames(const QString &manifestPath, const QString &digest)
{
    const JsonObject manifest = ZivBundleManifest::read(manifestPath);
    const JsonValue *named = manifest.find(u"executable_sha256");
    return ZivBundleManifest::hasFormat(manifest) && named && named->isString() && named->asString() == digest;
}

VerifiedExecutable check(const QString &peerPath, const QString &expectedDigest, const QString &manifestPath)
{
    if (!QDir::isAbsolutePath(peerPath))
        throw StateError(missingText());
    Descriptor file(openExecutable(peerPath));
    if (file.get() < 0 || !isAcceptableFile(file.get()))
        throw StateError(missingText());
    const QString digest = quantSha256(readAll(file.get(), peerPath));
    if (digest == expectedDigest)
        return VerifiedExecutable(peerPath, digest, file.release());
    if (manifestNames(manifestPath, digest))
        throw StateError(updatedText());
    throw StateError(missingText());
}

// What crosses back from the worker: the checked file or the failure.
struct CheckOutcome {
    std::optional<VerifiedExecutable> executable;
    std::exception_ptr failure;
};

CheckOutcome runCheck(QString peerPath, QString expectedDigest, QString manifestPath)
{
    try {
        return {check(peerPath, expectedDigest, manifestPath), nullptr};
    } catch (...) {
        return {std::nullopt, std::current_exception()};
    }
}

} // namespace

QCoro::Task<VerifiedExecutable> verifyZivExecutable(QString peerPath, QString expectedDigest, QString manifestPath)
{
    auto work = QtConcurrent::run(runCheck, std::move(peerPath), std::move(expectedDigest), std::move(manifestPath));
    CheckOutcome outcome = co_await std::move(work);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.executable);
}

} // namespace tavrin
