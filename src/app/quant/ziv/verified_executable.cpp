#include "app/quant/ziv/verified_executable.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tavrin {

struct VerifiedExecutable::OpenFile {
    OpenFile(QString filePath, QString fileDigest, int fd)
        : path(std::move(filePath)), digest(std::move(fileDigest)), descriptor(fd)
    {
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile()
    {
#ifdef Q_OS_WIN
        ::_close(descriptor);
#else
        ::close(descriptor);
#endif
    }

    QString path;
    QString digest;
    int descriptor;
};

VerifiedExecutable::VerifiedExecutable(QString path, QString digest, int descriptor)
    : file_(std::make_shared<const OpenFile>(std::move(path), std::move(digest), descriptor))
{
}

const QString &VerifiedExecutable::path() const noexcept
{
    return file_->path;
}

const QString &VerifiedExecutable::digest() const noexcept
{
    return file_->digest;
}

void VerifiedExecutable::prepare(QProcess &process) const
{
    process.setProgram(file_->path);
#ifdef Q_OS_LINUX
    // Runs in the forked child, after the standard streams are connected:
    // only async-signal-safe calls, on data prepared here. The folder is
    // entered again because exec happens here, before anything Qt would do
    // after the modifier. Should the descriptor fail to execute, the child
    // ends; it never falls back to the path.
    const int descriptor = file_->descriptor;
    const QByteArray name = QFile::encodeName(file_->path);
    const QByteArray folder = QFile::encodeName(QFileInfo(file_->path).absolutePath());
    // The file stays open until the child has executed it.
    const std::shared_ptr<const OpenFile> keep = file_;
    process.setChildProcessModifier([descriptor, name, folder, keep] {
        char *argv[] = {const_cast<char *>(name.constData()), nullptr};
        char *envp[] = {nullptr};
        if (::chdir(folder.constData()) == 0)
            ::fexecve(descriptor, argv, envp);
        ::_exit(127);
    });
#endif
    // Elsewhere the path runs; the open file denies writers, so that the
    // checked file cannot be replaced while it is held.
}

} // namespace tavrin
