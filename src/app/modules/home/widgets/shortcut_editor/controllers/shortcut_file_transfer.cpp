/*
 * Moves shortcut text between memory and disk on worker threads. The workers report problems as
 * plain values, and the coroutines turn these into exceptions once the wait is over.
 */
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_file_transfer.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtConcurrent>

namespace tavrin {

namespace {

QString tooLarge()
{
    return QStringLiteral("快捷键文件不能超过 1 MB");
}

// Returns an empty string on success, otherwise the reason. QSaveFile writes to a temporary file,
// so until commit succeeds an existing file at the path keeps its content.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot open it: ") + file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // The reason is read before cancelWriting, which sets an error of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot write it: ") + error;
    }
    if (!file.commit())
        return QStringLiteral("cannot replace it: ") + file.errorString();
    return {};
}

struct FileRead {
    bool tooLarge = false;
    QByteArray bytes;
    QString problem;
};

FileRead readFile(const QString &path)
{
    FileRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("cannot open it: ") + file.errorString();
        return result;
    }
    // A file of exactly 1048576 bytes passes; one of 1048577 is refused here without being read.
    if (file.size() > ShortcutFileTransfer::maxImportBytes) {
        result.tooLarge = true;
        return result;
    }
    // One byte past the limit tells a file that grew after the check.
    result.bytes = file.read(ShortcutFileTransfer::maxImportBytes + 1);
    // A read error is tested before the size, since the bytes may then be incomplete.
    if (file.error() != QFileDevice::NoError)
        result.problem = QStringLiteral("cannot read it: ") + file.errorString();
    else if (result.bytes.size() > ShortcutFileTransfer::maxImportBytes)
        result.tooLarge = true;
    return result;
}

} // namespace

QCoro::Task<void> ShortcutFileTransfer::write(QString path, QString text)
{
    const QString error = co_await QtConcurrent::run(writeFile, path, text.toUtf8());
    if (!error.isEmpty())
        throw FileSystemException(error, path);
}

QCoro::Task<QString> ShortcutFileTransfer::read(QString path)
{
    const FileRead result = co_await QtConcurrent::run(readFile, path);
    // The limit has an exception type of its own so that the import can show this message instead
    // of its general one.
    if (result.tooLarge)
        throw FormatException(tooLarge());
    if (!result.problem.isEmpty())
        throw FileSystemException(result.problem, path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(result.bytes);
    // Invalid bytes do not stop the decoder, they only set this flag, and the flag means something
    // only after the conversion to QString above has run.
    if (utf8.hasError())
        throw FileSystemException(QStringLiteral("it is not UTF-8 text"), path);
    co_return text;
}

} // namespace tavrin
