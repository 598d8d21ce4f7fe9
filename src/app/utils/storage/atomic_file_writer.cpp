#include "app/utils/storage/atomic_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tavrin {

namespace {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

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
    // std::filesystem::rename replaces an existing target in one step on
    // every platform (rename(2), MoveFileEx with MOVEFILE_REPLACE_EXISTING);
    // QFile::rename would remove the target first and open a window in which
    // no file exists.
    std::error_code error;
    std::filesystem::rename(nativePath(temporaryPath(path)), nativePath(path), error);
    if (error)
        return QStringLiteral("cannot rename %1 over %2: %3")
            .arg(temporaryPath(path), path, QString::fromStdString(error.message()));
    return {};
}

QString AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    QString error = writeTemporary(path, bytes);
    if (error.isEmpty())
        error = commitTemporary(path);
    return error;
}

} // namespace tavrin
