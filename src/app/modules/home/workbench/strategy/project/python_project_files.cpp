/*
 * Reads a Python project folder into a map from relative path to source text, and writes such a
 * map into a new folder. Reading walks the tree through open descriptors, refusing links and
 * enforcing limits on entries, depth, files and bytes, and then passes the result through
 * validated; writing validates before it touches the disk. The blocking versions do the work, and
 * the coroutine versions run them on a worker thread and hand their exceptions back to the
 * awaiting caller.
 */
#include "app/modules/home/workbench/strategy/project/python_project_files.h"

#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <memory>
#include <exception>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {
namespace {

// A descriptor closed on every way out of its scope.
class Descriptor {
public:
    // Takes ownership of fd. A negative value from a failed open is allowed: it tests false and is
    // not closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

private:
    int fd_;
};

// For content the project rules refuse; failed system calls go through systemFailure, which keeps
// the error code.
[[noreturn]] void fail(const char *message)
{
    throw FormatException(QString::fromUtf8(message));
}

// The code comes in as an argument because later calls may overwrite errno.
[[noreturn]] void systemFailure(const QString &message, const QString &path, int code)
{
    throw FileSystemException(message, path, code, QString::fromLocal8Bit(std::strerror(code)));
}

QString strictUtf8(const QByteArray &bytes)
{
    // A byte order mark stays in the text, as it is in the file.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FormatException(QStringLiteral("Invalid UTF-8 byte sequence"));
    return text;
}

// One read of a folder: the counts every level shares.
class FolderWalk {
public:
    // prefix is empty or ends in a slash, and segments counts the folders in it: for a/b/c.py the
    // walk enters "a/" with 1 and "a/b/" with 2.
    void visit(int folder, const QString &prefix, int segments)
    {
        // The listing owns a copy of the descriptor and closes it.
        const int copy = ::dup(folder);
        DIR *listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
        if (!listing) {
            // Saved before close, which may change errno.
            const int code = errno;
            if (copy >= 0)
                ::close(copy);
            systemFailure(QStringLiteral("Directory listing failed"), prefix, code);
        }
        const std::unique_ptr<DIR, int (*)(DIR *)> closing(listing, &::closedir);
        while (const dirent *entry = ::readdir(listing)) {
            const char *raw = entry->d_name;
            if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0)
                continue;
            // Counted ahead of the name filter and across all folders, so hidden entries and
            // caches use up the allowance as well.
            if (++entries_ > PythonProjectFiles::maxEntries)
                fail("项目目录内容过多");
            const QString name = QFile::decodeName(raw);
            if (name.startsWith(u'.') || name == u"__pycache__")
                continue;
            const QString relative = prefix + name;
            struct stat info {};
            // Looked up relative to the open folder by the raw name, so neither a renamed parent
            // nor the decoding of the name can lead to another entry.
            if (::fstatat(folder, raw, &info, AT_SYMLINK_NOFOLLOW) != 0)
                systemFailure(QStringLiteral("Cannot read the entry"), relative, errno);
            if (S_ISLNK(info.st_mode))
                fail("Python 项目不接受符号链接");
            if (S_ISDIR(info.st_mode)) {
                if (segments + 1 > PythonProjectFiles::maxFolderSegments)
                    fail("项目目录过深");
                // O_NOFOLLOW covers the time between the check above and this open.
                Descriptor child(::openat(folder, raw, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (!child)
                    refuseOpen(relative);
                visit(child.get(), relative + u'/', segments + 1);
                continue;
            }
            // Other kinds of entry and paths the project does not accept are left out without an
            // error.
            if (!S_ISREG(info.st_mode) || !StrategyCodeProject::validPath(relative))
                continue;
            if (files_.size() >= StrategyCodeProject::maxFiles)
                fail("项目文件超过 40 个");
            take(folder, raw, relative);
        }
    }

    JsonObject &files() noexcept { return files_; }

private:
    // Reads errno, so it must be called directly after the failed openat.
    [[noreturn]] static void refuseOpen(const QString &relative)
    {
        // A link swapped in after the listing.
        if (errno == ELOOP || errno == ENOTDIR)
            fail("Python 项目不接受符号链接");
        systemFailure(QStringLiteral("Cannot open the entry"), relative, errno);
    }

    void take(int folder, const char *raw, const QString &relative)
    {
        // Not blocking on a pipe swapped in after the listing either.
        Descriptor file(::openat(folder, raw, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file)
            refuseOpen(relative);
        // Asks the opened descriptor rather than the name, so the answer is about the very file
        // that is read below.
        struct stat info {};
        if (::fstat(file.get(), &info) != 0)
            systemFailure(QStringLiteral("Cannot read the file"), relative, errno);
        if (!S_ISREG(info.st_mode))
            return;
        QByteArray bytes;
        // One byte more than allowed: a file of exactly maxFileBytes passes, and a larger one
        // shows itself by filling the extra byte, whatever size the file system reports.
        const qsizetype limit = PythonProjectFiles::maxFileBytes + 1;
        bytes.resize(limit);
        qsizetype got = 0;
        // A single read may return less than asked for, so the loop runs until the end of the file
        // or the limit.
        while (got < limit) {
            const ssize_t n = ::read(file.get(), bytes.data() + got, size_t(limit - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                systemFailure(QStringLiteral("Cannot read the file"), relative, errno);
            if (n == 0)
                break;
            got += n;
        }
        bytes.truncate(got);
        total_ += got;
        if (got > PythonProjectFiles::maxFileBytes || total_ > PythonProjectFiles::maxTotalBytes)
            fail("Python 项目超过源码大小限制");
        files_.insert(relative, strictUtf8(bytes));
    }

    JsonObject files_;
    int entries_ = 0;
    qsizetype total_ = 0;
};

// Carries a result or an exception out of the worker as a plain value. QtConcurrent would
// otherwise deliver an exception not derived from QException as a QUnhandledException, losing its
// type. Result has to be default constructible.
template <typename Result>
struct Outcome {
    Result value{};
    std::exception_ptr failure;
};

template <typename Result, typename Work>
QCoro::Task<Result> onWorker(Work work)
{
    QFuture<Outcome<Result>> running = QtConcurrent::run([work = std::move(work)] {
        Outcome<Result> outcome;
        try {
            // With bool the work returns nothing and true merely marks completion, as Outcome
            // cannot hold a void member.
            if constexpr (std::is_same_v<Result, bool>) {
                work();
                outcome.value = true;
            } else {
                outcome.value = work();
            }
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    Outcome<Result> outcome = co_await running;
    // Rethrown here, inside the coroutine, so whoever awaits the task catches the original
    // exception.
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return outcome.value;
}

void writeFile(const QString &path, const QString &text)
{
    const QByteArray name = QFile::encodeName(path);
    // The folder is new: nothing may be in the way, a link least of all.
    Descriptor file(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file)
        systemFailure(QStringLiteral("Cannot create the file"), path, errno);
    const QByteArray bytes = text.toUtf8();
    qsizetype written = 0;
    // write may accept only part of the bytes, so the rest is offered again from where it stopped.
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            systemFailure(QStringLiteral("Cannot write the file"), path, errno);
        written += n;
    }
    // Asks for the data to reach the disk, so that a late write error is reported instead of
    // passing unnoticed.
    if (::fsync(file.get()) != 0)
        systemFailure(QStringLiteral("Cannot flush the file"), path, errno);
}

} // namespace

JsonObject PythonProjectFiles::validated(const JsonObject &files)
{
    // Callers get the restored object, not their input. Reading and writing share these checks, so
    // both accept the same projects.
    JsonObject restored = StrategyCodeProject::restore(JsonValue(files));
    for (const JsonMember &file : restored)
        if (StrategyCodeProject::pathNamesWindowsDevice(file.key))
            throw FormatException(QStringLiteral("Invalid source files"));
    // A missing manifest is the empty text, which is no JSON.
    (void)PythonStrategyProject::decode(restored.value(PythonStrategyProject::fileName).toString());
    return restored;
}

JsonObject PythonProjectFiles::readNow(const QString &directory)
{
    const QByteArray name = QFile::encodeName(directory);
    struct stat info {};
    // The chosen folder itself may be a link to one.
    if (directory.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        fail("请选择真实项目目录");
    Descriptor root(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root)
        fail("请选择真实项目目录");
    // One walk per read, since its counters are never reset.
    FolderWalk walk;
    walk.visit(root.get(), QString(), 0);
    return validated(walk.files());
}

void PythonProjectFiles::writeNewNow(const QString &directory, const JsonObject &files)
{
    // Comes first so that refused files leave no folder behind.
    const JsonObject checked = validated(files);
    const QByteArray name = QFile::encodeName(directory);
    struct stat info {};
    // lstat does not follow links, so even a dangling link counts as existing. Errors other than
    // ENOENT stop the export too.
    if (::lstat(name.constData(), &info) == 0 || errno != ENOENT)
        throw FileSystemException(QStringLiteral("导出目录已存在，请选择新的目录名"), QString());
    // mkdir has the final say: if something took the name since the check above, it fails with
    // EEXIST.
    if (::mkdir(name.constData(), 0755) != 0) {
        if (errno == EEXIST)
            throw FileSystemException(QStringLiteral("导出目录已存在，请选择新的目录名"), QString());
        systemFailure(QStringLiteral("Creation failed"), directory, errno);
    }
    const QDir root(directory);
    for (const JsonMember &file : checked) {
        const QString path = root.filePath(file.key);
        const qsizetype slash = file.key.lastIndexOf(u'/');
        // A file at the top has no slash and needs no folder; for pkg/sub/a.py this creates
        // pkg/sub. mkpath also succeeds when the folder is already there, and it returns no error
        // code of its own.
        if (slash > 0 && !root.mkpath(file.key.left(slash)))
            systemFailure(QStringLiteral("Creation failed"), root.filePath(file.key.left(slash)), EACCES);
        writeFile(path, file.value.toString());
    }
}

// The directory is taken by value, so the coroutine and the worker hold their own copies while the
// caller moves on.
QCoro::Task<JsonObject> PythonProjectFiles::read(QString directory)
{
    // Named before it is awaited: a capturing lambda in the awaited
    // expression is destroyed twice by this compiler.
    auto work = [directory] { return readNow(directory); };
    QCoro::Task<JsonObject> reading = onWorker<JsonObject>(std::move(work));
    co_return co_await std::move(reading);
}

QCoro::Task<void> PythonProjectFiles::writeNew(QString directory, JsonObject files)
{
    auto work = [directory, files] { writeNewNow(directory, files); };
    QCoro::Task<bool> writing = onWorker<bool>(std::move(work));
    co_await std::move(writing);
}

} // namespace tavrin
