/*
 * Each public coroutine runs one plain function on a worker thread through QtConcurrent, awaits
 * its FileResult and passes it to finish, which gives the path or throws. The workers therefore
 * report failures as values and build on each other: compressing falls back to copying, and both
 * take their target from the same naming step.
 */
#include "app/utils/media_cache/media_cache.h"

#include "app/utils/lease/file_system_exception.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QUuid>
#include <QtConcurrent>

namespace tavrin {

namespace {

constexpr int kJpegQuality = 80;

// What a worker hands back: a path, or the failure to raise on the UI
// thread (exceptions do not cross QtConcurrent's threads as such).
struct FileResult {
    QString path;
    // Empty means success; finish decides by this field alone, so every failure needs a text.
    QString error;
    QString failedPath;
};

FileResult failure(QString error, QString path) { return {{}, std::move(error), std::move(path)}; }

// Call it after the co_await, in the coroutine itself, so that the exception ends up in the
// returned task.
QString finish(const FileResult &result)
{
    if (!result.error.isEmpty())
        throw FileSystemException(result.error, result.failedPath);
    return result.path;
}

FileResult ensureCacheDir(const QString &temporary)
{
    const QString path = QDir(temporary).filePath(QStringLiteral("chat_cache"));
    // mkpath also succeeds when the folder is already there, so every operation can call this
    // first.
    if (!QDir().mkpath(path))
        return failure(QStringLiteral("Cannot create the media cache folder"), path);
    return {path, {}, {}};
}

// The cache folder and a new name in it for the source's file.
FileResult targetFor(const QString &temporary, const QString &source)
{
    FileResult dir = ensureCacheDir(temporary);
    if (!dir.error.isEmpty())
        return dir;
    // Only the last part of the source path is kept: "/a/b/pic.png" becomes "<uuid>_pic.png". The
    // UUID keeps sources of the same name apart, which matters because QFile::copy refuses to
    // overwrite.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('_')
                       + QFileInfo(source).fileName();
    return {QDir(dir.path).filePath(name), {}, {}};
}

FileResult copyToCache(const QString &temporary, const QString &source)
{
    const FileResult target = targetFor(temporary, source);
    if (!target.error.isEmpty())
        return target;
    QFile file(source);
    if (!file.copy(target.path))
        return failure(QStringLiteral("Cannot copy the file into the media cache: ") + file.errorString(), source);
    return target;
}

FileResult compressToCache(const QString &temporary, const QString &source)
{
    // The name decides, not the content: "photo.JPG" is compressed, while a JPEG named "photo.png"
    // is copied byte for byte.
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
        return copyToCache(temporary, source);
    QImageReader reader(source);
    // Turns the pixels as the image's orientation metadata says. The file is written anew from the
    // pixels, so a photo rotated only by metadata would otherwise come out sideways.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return failure(QStringLiteral("Cannot read the image: ") + reader.errorString(), source);
    // Chosen only after decoding, so an unreadable image fails before the cache folder is touched.
    const FileResult target = targetFor(temporary, source);
    if (!target.error.isEmpty())
        return target;
    QImageWriter writer(target.path, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        return failure(QStringLiteral("Cannot write the compressed image: ") + writer.errorString(), target.path);
    return target;
}

FileResult removeFile(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        return failure(QStringLiteral("Cannot delete the file: ") + file.errorString(), path);
    return {path, {}, {}};
}

} // namespace

QCoro::Task<QString> getCacheDirPath()
{
    const FileResult result = co_await QtConcurrent::run(ensureCacheDir, QDir::tempPath());
    co_return finish(result);
}

QCoro::Task<QString> copFileToCache(QString path)
{
    const FileResult result = co_await QtConcurrent::run(copyToCache, QDir::tempPath(), path);
    co_return finish(result);
}

QCoro::Task<QString> compressImage(QString path)
{
    const FileResult result = co_await QtConcurrent::run(compressToCache, QDir::tempPath(), path);
    co_return finish(result);
}

QCoro::Task<> deleteFile(QString path)
{
    const FileResult result = co_await QtConcurrent::run(removeFile, path);
    // Called only for its throw; the path it returns is not needed.
    finish(result);
}

} // namespace tavrin
