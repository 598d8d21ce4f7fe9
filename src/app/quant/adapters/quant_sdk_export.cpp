/*
 * Copies digest-checked source files and packaging texts into a new folder that appears under its
 * final name in one rename. exportQuantSdkNow settles the commit, the file list, the packaging
 * names and the free destination before it creates anything, then fills a temporary folder, writes
 * the manifest last and renames. exportQuantSdk runs that function on a worker and hands its
 * result or exception to the awaiting coroutine.
 */
#include "app/quant/adapters/quant_sdk_export.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace tavrin {

namespace {

// The metadata must give exactly these names; both lists are sorted before they are compared, so
// their order does not matter.
const QStringList packagingNames{QStringLiteral("pyproject.toml"), QStringLiteral("README.md"),
                                 QStringLiteral("LICENSE")};

// A failure of the file system, with the operating system's reason.
[[noreturn]] void failFileSystem(const QString &operation, const QString &path, int error)
{
    throw std::runtime_error(QStringLiteral("FileSystemException: %1 failed, path = '%2' (OS Error: %3)")
                                 .arg(operation, path, QString::fromLocal8Bit(std::strerror(error)))
                                 .toStdString());
}

// lstat looks at the entry itself, so a dangling link also counts as existing and blocks the
// destination.
bool existsWithoutFollowing(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// A missing path is not a link here; the later open reports it as a file system failure.
bool isLink(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The file's bytes, opened without following a final link, so a link put
// in place after the checks is never read.
QByteArray readFile(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        // O_NOFOLLOW makes open fail with ELOOP on a final link, which is reported with the same
        // refusal as a link found by the path walk.
        if (errno == ELOOP)
            throw StateError(QStringLiteral("SDK 导出拒绝符号链接"));
        failFileSystem(QStringLiteral("Cannot open file"), path, errno);
    }
    QFile file;
    // Once opened, the QFile owns the descriptor and closes it on destruction; after a failed open
    // it has to be closed here.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        failFileSystem(QStringLiteral("Cannot open file"), path, EIO);
    }
    QByteArray bytes = file.readAll();
    // readAll cannot signal a failure in its result, so a broken read would otherwise pass for a
    // shorter file.
    if (file.error() != QFileDevice::NoError)
        failFileSystem(QStringLiteral("Cannot read file"), path, EIO);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // NewOnly makes the open fail when the file exists, so an earlier copy in the staging folder
    // is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        failFileSystem(QStringLiteral("Cannot create file"), path, errno ? errno : EIO);
    // The order matters: fsync reaches only what flush has already moved out of QFile's own
    // buffer.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        failFileSystem(QStringLiteral("Cannot write file"), path, errno ? errno : EIO);
}

// A map of texts to texts, in its order, or none.
std::optional<QList<QPair<QString, QString>>> textMap(const JsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    QList<QPair<QString, QString>> entries;
    for (const JsonMember &member : value.asObject()) {
        // One value that is not a text rejects the whole map instead of being left out.
        if (!member.value.isString())
            return std::nullopt;
        entries.append({member.key, member.value.asString()});
    }
    return entries;
}

// The pattern admits dots and slashes, so the segments need a check of their own:
// "src/tavrin_trader/../x.py" matches the pattern and is refused for "..",
// "src/tavrin_trader//x.py" for its empty segment.
bool validFilePath(const QString &path)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("src/tavrin_trader/[A-Za-z0-9_./-]+")));
    if (!pattern.match(path).hasMatch())
        return false;
    for (const QString &segment : path.split(u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

} // namespace

QString exportQuantSdkNow(const QString &targetDirectory, const JsonObject &environment, const JsonObject &metadata)
{
    // The whole text must match, which also keeps separators out of the folder name that is built
    // from the commit.
    static const QRegularExpression commitPattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{40}")));
    const JsonValue commitValue = environment.value(u"sdk_commit");
    const QString commit = commitValue.toString();
    if (!commitValue.isString() || !commitPattern.match(commit).hasMatch() || metadata.value(u"sdk_commit") != JsonValue(commit))
        throw StateError(QStringLiteral("此 SDK 修订没有匹配的导出元数据"));
    const JsonValue rootValue = environment.value(u"sdk_root");
    const std::optional<QList<QPair<QString, QString>>> files = textMap(environment.value(u"sdk_files"));
    const bool listsPackage = files && std::any_of(files->begin(), files->end(), [](const auto &entry) {
                                  return entry.first == u"src/tavrin_trader/__init__.py";
                              });
    if (!rootValue.isString() || !listsPackage)
        throw StateError(QStringLiteral("SDK 文件清单不完整"));
    const std::optional<QList<QPair<QString, QString>>> packaging = textMap(metadata.value(u"files"));
    // Metadata without a usable map leaves the names empty and fails the comparison below, so
    // packaging holds a value wherever it is dereferenced later.
    QStringList names;
    if (packaging) {
        for (const auto &entry : *packaging)
            names.append(entry.first);
    }
    QStringList sortedNames = names;
    QStringList expected = packagingNames;
    sortedNames.sort();
    expected.sort();
    if (sortedNames != expected)
        throw StateError(QStringLiteral("SDK 导出元数据不完整"));
    const QString destination = targetDirectory + QStringLiteral("/tavrin-trader-sdk-") + commit.left(12);
    if (existsWithoutFollowing(destination))
        throw StateError(QStringLiteral("目标 SDK 目录已存在，请选择其他位置"));

    // Staging inside the target directory keeps source and destination of the rename together.
    // Until auto-removal is switched off, an exception on the way out deletes the folder.
    QTemporaryDir temporary(targetDirectory + QStringLiteral("/.tavrin-sdk-XXXXXX"));
    if (!temporary.isValid())
        failFileSystem(QStringLiteral("Creation of temporary directory"), targetDirectory, EACCES);
    const QString sdkRoot = rootValue.asString();
    const QDir staging(temporary.path());
    for (const auto &[path, digest] : *files) {
        if (!validFilePath(path))
            throw StateError(QStringLiteral("SDK 文件路径无效"));
        // Checks the path one step at a time below the root. For "src/tavrin_trader/a.py" these
        // are "src", "src/tavrin_trader" and the file, so a linked folder in the middle is refused
        // too.
        QString walked = sdkRoot;
        for (const QString &segment : path.split(u'/')) {
            walked += QLatin1Char('/') + segment;
            if (isLink(walked))
                throw StateError(QStringLiteral("SDK 导出拒绝符号链接"));
        }
        // The file is read once, and the bytes that were hashed are the ones written; a change to
        // the source after this point cannot reach the copy.
        const QByteArray bytes = readFile(walked);
        if (quantSha256(bytes) != digest)
            throw StateError(QStringLiteral("SDK 文件已变化：") + path);
        const QString copy = staging.filePath(path);
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()))
            failFileSystem(QStringLiteral("Creation of directory"), QFileInfo(copy).absolutePath(), errno ? errno : EIO);
        writeFile(copy, bytes);
    }
    JsonObject packagingDigests;
    for (const auto &[name, text] : *packaging) {
        // The manifest's digest covers the UTF-8 bytes as written to the disk.
        const QByteArray bytes = text.toUtf8();
        writeFile(staging.filePath(name), bytes);
        packagingDigests.append(name, quantSha256(bytes));
    }
    const JsonObject manifest{{QStringLiteral("format"), 1},
                              {QStringLiteral("sdk_commit"), commit},
                              {QStringLiteral("files"), environment.value(u"sdk_files")},
                              {QStringLiteral("packaging_sha256"), packagingDigests}};
    writeFile(staging.filePath(QStringLiteral("tavrin-sdk-export.json")), Json::compact(manifest));
    // Qt renames without replacing: a folder that appeared meanwhile stays.
    if (existsWithoutFollowing(destination))
        throw StateError(QStringLiteral("目标 SDK 目录已存在，请选择其他位置"));
    if (!QDir().rename(temporary.path(), destination))
        failFileSystem(QStringLiteral("Rename failed"), temporary.path(), errno ? errno : EIO);
    // The folder has moved to its final name, so the guard gives up its claim on the temporary
    // path.
    temporary.setAutoRemove(false);
    return destination;
}

// The parameters are taken by value because the coroutine outlives the call and must own them
// while it is suspended.
QCoro::Task<QString> exportQuantSdk(QString targetDirectory, JsonObject environment, JsonObject metadata)
{
    // Carrying the exception as a pointer keeps its type: the caller catches the StateError that
    // was thrown, not a wrapper from QtConcurrent.
    struct Outcome {
        QString folder;
        std::exception_ptr failure;
    };
    // The worker gets texts, not the JSON values, so that it shares no
    // storage with the caller's.
    QFuture<Outcome> working =
        QtConcurrent::run([](QString target, QByteArray environmentText, QByteArray metadataText) {
            Outcome outcome;
            try {
                outcome.folder = exportQuantSdkNow(target, Json::parse(QByteArrayView(environmentText)).asObject(),
                                                   Json::parse(QByteArrayView(metadataText)).asObject());
            } catch (...) {
                outcome.failure = std::current_exception();
            }
            return outcome;
        }, targetDirectory, Json::compact(environment), Json::compact(metadata));
    const Outcome outcome = co_await working;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return outcome.folder;
}

} // namespace tavrin
