/*
 * Turns a binding of the built-in runtime's catalog into an environment record, after checking
 * that the files on disk still match the binding's identity. resolve drives the work: it reads the
 * manifest on a worker thread, picks the entry, has a worker compare the digests, and then
 * assembles the record. Nothing is cached, so each call reads the manifest and hashes the files
 * again. Catalog errors travel back as stored exceptions, while digest differences travel as a
 * text that is empty when all is well.
 */
#include "app/quant/adapters/service/quant_bundled_runtime.h"

#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent>

namespace tavrin {

namespace {

const QString noBundledRuntime = QStringLiteral("当前应用未提供内置 Python 环境");
const QString bundledRuntimeUnusable = QStringLiteral("内置 Python 环境不可用：");

// The flag tells an unreadable file from an empty one, since both give empty bytes.
QByteArray runtimeFileBytes(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// Empty text means the file could not be opened; an empty file still has a digest.
QString runtimeFileDigest(const QString &path)
{
    bool ok = false;
    const QByteArray bytes = runtimeFileBytes(path, &ok);
    return ok ? quantSha256(bytes) : QString();
}

// The patterns are anchored, so the whole text must fit: "Python 3.12.4" passes, while "Python
// 3.13.0rc1" or a commit in capital letters does not. The version has the form the health check
// prints, because the two are later compared for equality.
bool identityValid(const JsonObject &description)
{
    static const QRegularExpression commit(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{40}")));
    static const QRegularExpression version(
        QRegularExpression::anchoredPattern(QStringLiteral("Python [0-9]+\\.[0-9]+\\.[0-9]+")));
    const JsonValue sdkCommit = description.value(u"sdk_commit");
    const JsonValue pythonVersion = description.value(u"python_version");
    return sdkCommit.isString() && commit.match(sdkCommit.asString()).hasMatch() && pythonVersion.isString() &&
           version.match(pythonVersion.asString()).hasMatch() && description.value(u"platform").isString();
}

// What differs between a binding's identity and the files on disk, or
// nothing (run on a background worker).
QString mismatchOf(const QString &python, const QString &sdkRoot, const QString &worker, const JsonObject &identity)
{
    // Whatever the member's name suggests, it is compared with the digest of the interpreter file
    // itself, after symbolic links are followed.
    if (runtimeFileDigest(QFileInfo(python).canonicalFilePath()) != identity.value(u"runtime_archive_sha256").toString())
        return QStringLiteral("解释器已变化");
    const QuantBundledRuntime::SourceDigests sdk = QuantBundledRuntime::sourceDigests(sdkRoot);
    // An empty digest stands for missing or unreadable sources and counts as a change whatever the
    // identity holds.
    if (sdk.sha256.isEmpty() || sdk.sha256 != identity.value(u"sdk_source_sha256").toString() ||
        sdk.commit != identity.value(u"sdk_commit").toString())
        return QStringLiteral("SDK 文件已变化");
    if (runtimeFileDigest(worker) != identity.value(u"worker_sha256").toString())
        return QStringLiteral("运行进程文件已变化");
    return {};
}

// QtConcurrent would replace an exception that is not a QException with QUnhandledException.
// Carrying it as a value lets resolve rethrow the original StateError or FormatException.
struct CatalogRead {
    QList<QuantBundledBinding> catalog;
    std::exception_ptr failure;
};

// The catalog read on a background worker, its failure carried back.
CatalogRead readCatalogOrFailure(const std::optional<QString> &directory)
{
    CatalogRead read;
    try {
        read.catalog = QuantBundledRuntime::readCatalog(directory);
    } catch (...) {
        read.failure = std::current_exception();
    }
    return read;
}

} // namespace

std::optional<QString> QuantBundledRuntime::directoryForExecutable(const QString &executablePath)
{
    // Goes up two levels: for "/Applications/X.app/Contents/MacOS/X" the first step gives
    // ".../Contents/MacOS", the second ".../Contents", and the result is
    // ".../Contents/Resources/quant_runtime".
    const QDir bundle = QFileInfo(QFileInfo(executablePath).absolutePath()).dir();
    const QString directory = bundle.filePath(QStringLiteral("Resources/quant_runtime"));
    if (!QFileInfo(directory + QStringLiteral("/manifest.json")).isFile())
        return std::nullopt;
    return directory;
}

QuantBundledRuntime::SourceDigests QuantBundledRuntime::sourceDigests(const QString &root)
{
    const QDir folder(root);
    QStringList paths;
    // Only Python sources count here, so bytecode files beside them leave the digest unchanged.
    // The listing that verify records takes other file types as well.
    QDirIterator files(root, {QStringLiteral("*.py")}, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths.append(folder.relativeFilePath(files.next()));
    // Byte order of the UTF-8 names, as the build sorts them.
    std::sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    // One line per file: relative path, a space, the hex digest and a newline. A renamed, added or
    // edited source changes the listing and with it both digests; so would another sort order or
    // separator.
    QByteArray listing;
    for (const QString &path : paths) {
        const QString digest = runtimeFileDigest(folder.filePath(path));
        if (digest.isEmpty())
            return {};
        listing += path.toUtf8() + ' ' + digest.toLatin1() + '\n';
    }
    if (paths.isEmpty())
        return {};
    // Both values hash the same listing. SHA-1 in hex has 40 digits, which is the form
    // identityValid demands of "sdk_commit".
    return {quantSha256(listing),
            QString::fromLatin1(QCryptographicHash::hash(listing, QCryptographicHash::Sha1).toHex())};
}

QList<QuantBundledBinding> QuantBundledRuntime::readCatalog(const std::optional<QString> &directory)
{
    if (!directory)
        throw StateError(noBundledRuntime);
    const QString path = *directory + QStringLiteral("/manifest.json");
    // Checked before reading, so an oversized file is not loaded. A missing file has size 0, gets
    // past this and fails at the open below.
    if (QFileInfo(path).size() > manifestLimit)
        throw FormatException(QStringLiteral("Bundle manifest exceeds limit"));
    bool ok = false;
    const QByteArray bytes = runtimeFileBytes(path, &ok);
    if (!ok)
        throw StateError(noBundledRuntime);
    // The file may have grown since its size was taken, so the bytes actually read are measured
    // too.
    if (bytes.size() > manifestLimit)
        throw FormatException(QStringLiteral("Bundle manifest exceeds limit"));
    const JsonValue document = decodeQuantJson(QString::fromUtf8(bytes));
    if (!document.isObject() || document.asObject().value(u"format") != JsonValue(1))
        throw FormatException(QStringLiteral("Unsupported bundled environment manifest"));
    const JsonObject &manifest = document.asObject();
    const JsonValue bindings = manifest.value(u"bindings");
    const JsonValue defaultBinding = manifest.value(u"default_binding");
    // Requires 1 to 64 bindings and a default that is one of them, so resolve finds an entry when
    // it is called without an id.
    if (!bindings.isObject() || bindings.asObject().isEmpty() || bindings.asObject().size() > 64 ||
        !defaultBinding.isString() || !bindings.asObject().contains(defaultBinding.asString()))
        throw FormatException(QStringLiteral("Invalid bundled environment catalog"));
    QList<QuantBundledBinding> entries;
    for (const JsonMember &member : bindings.asObject()) {
        if (!member.value.isObject())
            throw FormatException(QStringLiteral("Invalid bundled environment entry"));
        const JsonObject &description = member.value.asObject();
        // The key is recomputed from the description, so an entry whose identity members were
        // edited no longer fits its key. One bad entry rejects the whole catalog.
        if (member.key != QuantBundledEnvironment::bindingId(description) || !identityValid(description))
            throw FormatException(QStringLiteral("Invalid bundled environment identity"));
        entries.append({member.key, description, member.key == defaultBinding.asString()});
    }
    return entries;
}

QCoro::Task<JsonObject> QuantBundledRuntime::resolve(std::optional<QString> bindingId) const
{
    // Copied before the first suspension; the rest of the coroutine uses this copy and no longer
    // touches the object.
    const std::optional<QString> directory = directory_;
    QFuture<CatalogRead> reading = QtConcurrent::run(&readCatalogOrFailure, directory);
    const CatalogRead read = co_await reading;
    // Past this point the directory has a value, because readCatalog throws without one. That
    // makes the dereference below valid.
    if (read.failure)
        std::rethrow_exception(read.failure);
    const QList<QuantBundledBinding> &catalog = read.catalog;
    // The iterator points into the catalog held by the local read, which lives in the coroutine
    // frame across the next await.
    const auto found = std::find_if(catalog.begin(), catalog.end(), [&](const QuantBundledBinding &entry) {
        return bindingId ? entry.bindingId == *bindingId : entry.isDefault;
    });
    if (found == catalog.end())
        throw StateError(bundledRuntimeUnusable + QStringLiteral("本应用不提供该环境"));
    const QDir root(*directory);
    const JsonObject &description = found->description;
    const QString python = description.value(u"python").toString();
    // Relative paths are taken from the runtime folder; QDir leaves an absolute one as it is.
    const QString sdkRoot = root.filePath(description.value(u"sdk_root").toString());
    const QString worker = root.filePath(description.value(u"worker").toString());
    // A relative interpreter path would depend on the process's working directory, so it is
    // refused.
    if (python.isEmpty() || !QFileInfo(python).isAbsolute())
        throw StateError(bundledRuntimeUnusable + QStringLiteral("解释器未知"));
    QFuture<QString> checking = QtConcurrent::run(&mismatchOf, python, sdkRoot, worker, description);
    const QString mismatch = co_await checking;
    if (!mismatch.isEmpty())
        throw StateError(bundledRuntimeUnusable + mismatch);

    // The resolved values go in first and the loop below adds only missing members. A description
    // with "sdk_root" set to "sdk" therefore ends up with the full path under the runtime folder,
    // not with "sdk".
    JsonObject record{{QStringLiteral("kind"), "bundled"},
                      {QStringLiteral("binding_id"), found->bindingId},
                      {QStringLiteral("python"), python},
                      {QStringLiteral("sdk_root"), QDir::cleanPath(sdkRoot)},
                      {QStringLiteral("worker"), QDir::cleanPath(worker)}};
    for (const JsonMember &member : description) {
        if (!record.contains(member.key))
            record.append(member.key, member.value);
    }
    co_return record;
}

} // namespace tavrin
