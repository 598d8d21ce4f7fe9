/*
 * Reads and writes whole files on Qt's thread pool and reports failures to the awaiting caller as
 * exceptions. The blocking work sits in two plain functions that return a problem text instead of
 * throwing; the coroutines around them turn a non-empty text into a FileSystemException. Neither
 * read() nor write() orders itself against other work on the path: a caller that needs the latest
 * bytes awaits waitFor() with the path's chain first.
 */
#include "app/quant/presentation/live/quant_state_file.h"

#include "app/utils/lease/file_system_exception.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

namespace tavrin::QuantStateFile {

namespace {

struct Outcome {
    Read read;
    QString problem;
};

Outcome readNow(const QString &path)
{
    Outcome out;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        out.problem = QStringLiteral("Cannot create the folder");
        return out;
    }
    QFile file(path);
    // A missing file is no failure: exists stays false and the result tells only whether a
    // temporary twin is there.
    if (!file.exists()) {
        out.read.temporaryExists = QFileInfo::exists(AtomicFileWriter::temporaryPath(path));
        return out;
    }
    out.read.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        out.problem = file.errorString();
        return out;
    }
    // One byte past the limit tells a file that is too large.
    out.read.bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        out.problem = file.errorString();
        return out;
    }
    // A file of exactly 67108864 bytes is accepted; one byte more sets tooLarge, and the cut
    // content is dropped.
    if (out.read.bytes.size() > kMaxBytes) {
        out.read.tooLarge = true;
        out.read.bytes.clear();
    }
    return out;
}

QString writeNow(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Cannot create the folder");
    return AtomicFileWriter::write(path, bytes);
}

} // namespace

QCoro::Task<Read> read(QString path)
{
    Outcome out = co_await QtConcurrent::run(readNow, path);
    if (!out.problem.isEmpty())
        throw FileSystemException(QStringLiteral("Cannot read file"), path, std::nullopt, out.problem);
    co_return std::move(out.read);
}

QCoro::Task<void> write(QString path, QByteArray bytes)
{
    const QString problem = co_await QtConcurrent::run(writeNow, path, bytes);
    if (!problem.isEmpty())
        throw FileSystemException(QStringLiteral("Cannot write file"), path, std::nullopt, problem);
}

QString locate(const QString &supportDirectory, const QString &folder, const QByteArray &key)
{
    const QString dir = supportDirectory + folder;
    QDir().mkpath(dir);
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return dir + u'/' + QString::fromLatin1(digest) + QStringLiteral(".json");
}

QCoro::Task<void> waitFor(Chains &chains, const QString &path)
{
    const auto found = chains.constFind(path);
    if (found == chains.cend())
        co_return;
    // Copied out of the map, because chains may change during the wait and the iterator would then
    // no longer be valid.
    const SharedOperation<void> tail = *found;
    co_await tail.join();
}

} // namespace tavrin::QuantStateFile
