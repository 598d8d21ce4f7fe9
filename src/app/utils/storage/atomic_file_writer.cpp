#include "app/utils/storage/atomic_file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace tavrin {

namespace {

#ifndef Q_OS_WIN
std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}
#endif

bool syncToDisk(QFile &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

#ifdef Q_OS_WIN
// MoveFileEx replaces the target in one step; write-through returns only
// once the move is flushed to the disk.
QString renameDurably(const QString &from, const QString &to)
{
    const std::wstring source = from.toStdWString();
    const std::wstring target = to.toStdWString();
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return QString::fromStdString(std::system_category().message(static_cast<int>(::GetLastError())));
}
#else
// rename(2) replaces the target in one step, but the new directory entry
// lives in the folder: until the folder itself is synced, a power cut can
// bring the old entry back (or none).
QString syncFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool synced = ::fsync(descriptor) == 0;
    const int syncError = errno;
    ::close(descriptor);
    return synced ? QString() : QString::fromLocal8Bit(std::strerror(syncError));
}

QString renameDurably(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error)
        return QString::fromStdString(error.message());
    const QString synced = syncFolder(QFileInfo(to).absolutePath());
    return synced.isEmpty() ? QString() : QStringLiteral("renamed, but the folder was not synced: ") + synced;
}
#endif

} // namespace

QString AtomicFileWriter::temporaryPath(const QString &path)
{
    return path + QStringLiteral(".tmp");
}

QString AtomicFileWriter::writeTemporary(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    QFile file(temporaryPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString());
    if (file.write(bytes) != bytes.size() || !syncToDisk(file))
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    file.close();
    return {};
}

QString AtomicFileWriter::commitTemporary(const QString &path)
{
    // QFile::rename would remove the target first and open a window in
    // which no file exists.
    const QString error = renameDurably(temporaryPath(path), path);
    if (!error.isEmpty())
        return QStringLiteral("cannot rename %1 over %2: %3").arg(temporaryPath(path), path, error);
    return {};
}

QString AtomicFileWriter::removeStaleTemporary(const QString &path)
{
    QFile stale(temporaryPath(path));
    if (!stale.exists() || stale.remove())
        return {};
    return QStringLiteral("cannot remove %1: %2").arg(stale.fileName(), stale.errorString());
}

QString AtomicFileWriter::pendingPath(const QString &path)
{
    return QStringLiteral("%1.%2_%3.pending")
        .arg(path)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate());
}

bool AtomicFileWriter::isPendingPath(QStringView path)
{
    return path.endsWith(u".pending");
}

QString AtomicFileWriter::writeThroughPending(const QString &path, const QByteArray &bytes)
{
    const QString pending = pendingPath(path);
    QString error;
    {
        // NewOnly: never reuse (or truncate) another writer's file, even
        // on a clash of random numbers.
        QFile file(pending);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QStringLiteral("cannot create %1: %2").arg(pending, file.errorString());
        if (file.write(bytes) != bytes.size() || !syncToDisk(file))
            error = QStringLiteral("cannot write %1: %2").arg(pending, file.errorString());
        file.close();
    }
    if (error.isEmpty()) {
        const QString renamed = renameDurably(pending, path);
        if (!renamed.isEmpty())
            error = QStringLiteral("cannot rename %1 over %2: %3").arg(pending, path, renamed);
    }
    if (!error.isEmpty() && QFileInfo(pending).exists())
        QFile::remove(pending);
    return error;
}

QString AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    QString error = writeTemporary(path, bytes);
    if (error.isEmpty())
        error = commitTemporary(path);
    return error;
}

} // namespace tavrin
