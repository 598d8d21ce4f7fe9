/*
 * Reads the file on a pool thread and examines the bytes back in the awaiting coroutine, so only
 * the blocking I/O leaves the caller. readBytes carries its failure as text in SourceRead;
 * readPythonSource turns that into an exception, then checks the size before it decodes.
 */
#include "app/quant/presentation/controllers/read_python_source.h"

#include "app/quant/market/quant_strict_utf8.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent>

namespace tavrin {

namespace {

constexpr qint64 kMaxBytes = 1048576;

struct SourceRead {
    QByteArray bytes;
    QString problem;
};

SourceRead readBytes(const QString &path)
{
    SourceRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("cannot open it: ") + file.errorString();
        return result;
    }
    // One byte past the limit tells a file that is too large.
    result.bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        result.problem = QStringLiteral("cannot read it: ") + file.errorString();
    return result;
}

} // namespace

QCoro::Task<QString> readPythonSource(QString path)
{
    const SourceRead read = co_await QtConcurrent::run(readBytes, path);
    if (!read.problem.isEmpty())
        throw FileSystemException(read.problem, path);
    // A file of 1048576 bytes passes; with one byte more the read fills its extra byte and the
    // source is refused, however long the file is.
    if (read.bytes.size() > kMaxBytes)
        throw ArgumentError(QStringLiteral("源码超过 1 MiB"));
    const std::optional<QString> text = quantStrictUtf8(read.bytes);
    if (!text)
        throw FormatException(QStringLiteral("源码不是有效的 UTF-8 文本"));
    co_return *text;
}

} // namespace tavrin
