#include "app/config/settings_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavrin {

namespace {

SettingsFileRead refused(const QString &problem)
{
    SettingsFileRead result;
    result.status = SettingsFileRead::Status::refused;
    result.problem = problem;
    return result;
}

#ifdef Q_OS_UNIX
// Why a file of this mode is no settings file; empty for a regular file.
QString kindProblem(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return QStringLiteral("is a named pipe (FIFO), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a regular file");
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder, not a regular file");
    return QStringLiteral("is not a regular file");
}
#endif

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("is larger than %1 bytes, more than a settings file holds").arg(maxBytes);
}

#ifdef Q_OS_UNIX
// Opens the file without waiting on a pipe's writer and checks its kind on
// the open handle; answers why it was not opened, or nothing.
std::optional<QString> openRegular(const QString &path, QFile &file)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    const QString problem = ::fstat(fd, &status) == 0 ? kindProblem(status.st_mode) : QStringLiteral("cannot be examined");
    if (!problem.isEmpty() || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return problem.isEmpty() ? QStringLiteral("cannot be read (%1)").arg(file.errorString()) : problem;
    }
    return std::nullopt;
}
#endif

} // namespace

SettingsFileRead SettingsFile::read(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        // exists() follows links: a link whose end is missing, or that
        // leads round in a loop, is there but is no file.
        if (info.isSymLink())
            return refused(QStringLiteral("is a symbolic link that leads to no file (broken, or a loop of links)"));
        return {};
    }
    QFile file;
#ifdef Q_OS_UNIX
    // A compiled-in resource (":/...") is no file of the system's.
    if (!path.startsWith(QLatin1Char(':'))) {
        if (const std::optional<QString> problem = openRegular(path, file))
            return refused(*problem);
    }
#endif
    if (!file.isOpen()) {
        if (!info.isFile())
            return refused(QStringLiteral("is not a regular file"));
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return refused(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    }
    if (file.size() > maxBytes)
        return refused(tooLarge(maxBytes));
    // One byte past the bound tells a file that grew since.
    SettingsFileRead result;
    result.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    if (result.bytes.size() > maxBytes)
        return refused(tooLarge(maxBytes));
    if (result.bytes.startsWith("\xEF\xBB\xBF"))
        result.bytes.remove(0, 3);
    result.status = SettingsFileRead::Status::read;
    return result;
}

} // namespace tavrin
