/*
 * Moves one text file to and from disk on pool threads and raises failures in the coroutine that
 * awaits them. readFile() and writeFile() do the blocking work and report problems as strings;
 * read() and write() turn those strings into exceptions. An absent file is an ordinary result, not
 * a failure.
 */
#include "app/utils/desktop/shortcuts/desktop_shortcut_file_store.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtConcurrent>

namespace tavrin {

namespace {

// The bytes count only when exists is true and problem is empty.
struct FileRead {
    bool exists = false;
    QByteArray bytes;
    QString problem;
};

FileRead readFile(const QString &path)
{
    FileRead result;
    QFile file(path);
    if (!file.exists())
        return result;
    result.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("cannot open it: ") + file.errorString();
        return result;
    }
    // One byte past the limit tells an oversized file, even one that grew
    // after it was opened.
    result.bytes = file.read(DesktopShortcutFileStore::maxFileBytes + 1);
    // A file of exactly 1,048,576 bytes passes, and one more byte is refused. The read error is
    // tested first, since the size of a partial read says nothing about the file.
    if (file.error() != QFileDevice::NoError)
        result.problem = QStringLiteral("cannot read it: ") + file.errorString();
    else if (result.bytes.size() > DesktopShortcutFileStore::maxFileBytes)
        result.problem = QStringLiteral("it is larger than %1 bytes").arg(DesktopShortcutFileStore::maxFileBytes);
    if (!result.problem.isEmpty())
        result.bytes.clear();
    return result;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    const QString error = AtomicFileWriter::write(path, bytes);
    // A failed write or rename leaves its sibling behind; so may an earlier
    // process that died between the two steps.
    const QString leftOver = AtomicFileWriter::removeStaleTemporary(path);
    // The write's own error takes precedence over the cleanup's message.
    return error.isEmpty() ? leftOver : error;
}

} // namespace

DesktopShortcutFileStore::DesktopShortcutFileStore(const QString &supportDirectory)
    : file_(QDir(supportDirectory).filePath(fileName()))
{
}

QString DesktopShortcutFileStore::fileName()
{
    return QStringLiteral("desktop-shortcuts-v1.json");
}

DesktopShortcutFileStore &DesktopShortcutFileStore::application()
{
    // The path is fixed at the first call. Qt derives it from the application and organization
    // names, so these must be set before then.
    static DesktopShortcutFileStore store(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return store;
}

QCoro::Task<std::optional<QString>> DesktopShortcutFileStore::read() const
{
    const QString path = file_;
    const FileRead result = co_await QtConcurrent::run(readFile, path);
    if (!result.exists)
        co_return std::nullopt;
    if (!result.problem.isEmpty())
        throw FileSystemException(result.problem, path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder converts only when its result is assigned to a QString, so hasError() has to be
    // asked after this line. Bad bytes do not stop the conversion by themselves.
    QString text = utf8(result.bytes);
    if (utf8.hasError())
        throw FormatException(QStringLiteral("the file is not UTF-8 text"));
    co_return text;
}

// The text is taken by value so that the coroutine owns it across its suspension.
QCoro::Task<void> DesktopShortcutFileStore::write(QString text) const
{
    const QString path = file_;
    const QString error = co_await QtConcurrent::run(writeFile, path, text.toUtf8());
    if (!error.isEmpty())
        throw FileSystemException(error, path);
}

} // namespace tavrin
